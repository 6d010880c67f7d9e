Property Do X()
End Property
