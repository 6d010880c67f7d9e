Option Private Modul
