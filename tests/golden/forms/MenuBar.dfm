object frmMenus: TfrmMenus
  Caption = 'Menus'
  ClientHeight = 200
  Left = 4
  Top = 50
  ClientWidth = 267
  Menu = MainMenu1
  PixelsPerInch = 96
  Position = poDesigned
  object MainMenu1: TMainMenu
    object mnuFile: TMenuItem
      Caption = '&File'
      object mnuSave: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
        OnClick = mnuSaveClick
      end
      object mnuSep: TMenuItem
        Caption = '-'
      end
      object mnuRecent_0: TMenuItem
        Caption = 'Recent'
        Visible = False
        Tag = 0
        OnClick = mnuRecentClick
      end
      object mnuRecent_1: TMenuItem
        Caption = 'Recent'
        Visible = False
        Tag = 1
        OnClick = mnuRecentClick
      end
      object mnuExit: TMenuItem
        Caption = 'E&xit'
        ShortCut = 24622
        OnClick = mnuExitClick
      end
    end
    object mnuView: TMenuItem
      Caption = '&View'
      object mnuRefresh: TMenuItem
        Caption = '&Refresh'
        Checked = True
        Enabled = False
        ShortCut = 116
      end
      object mnuHelp: TMenuItem
        Caption = 'Help'
        ShortCut = 112
      end
    end
  end
end
