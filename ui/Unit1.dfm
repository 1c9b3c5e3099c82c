object Form1: TForm1
  Left = 435
  Top = 123
  Width = 725
  Height = 205
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
  Caption = 'FF11 Kivelda'
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -16
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Menu = MainMenu1
  Position = poDesktopCenter
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 16
  object Edit1: TEdit
    Left = 105
    Top = 7
    Width = 206
    Height = 24
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 0
    OnKeyPress = Edit1KeyPress
  end
  object Label1: TLabel
    Left = 8
    Top = 12
    Width = 88
    Height = 16
    Caption = 'キャラクタ名'
    FocusControl = Edit1
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object ComboBox1: TComboBox
    Left = 104
    Top = 40
    Width = 209
    Height = 24
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
    ItemHeight = 16
    ItemIndex = 0
    TabOrder = 1
    Text = '火：ダングルフの涸れ谷'
    OnChange = ComboBox1Change
    Items.Strings = (
      '火：ダングルフの涸れ谷'
      '土：グスゲン鉱山'
      '水：クロウラーの巣'
      '風：オルデール鍾乳洞'
      '氷：エルディーム古墳'
      '雷：ホルトト遺跡'
      '光：ガルレージュ要塞'
      '闇：シャクラミの地下迷宮')
  end
  object Label2: TLabel
    Left = 8
    Top = 44
    Width = 85
    Height = 16
    Caption = '装置の場所'
    FocusControl = ComboBox1
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Button1: TButton
    Left = 104
    Top = 86
    Width = 209
    Height = 25
    Caption = '解析開始'
    TabOrder = 2
    OnClick = Button1Click
  end
  object Edit2: TEdit
    Left = 104
    Top = 120
    Width = 209
    Height = 24
    TabOrder = 3
  end
  object Label3: TLabel
    Left = 16
    Top = 122
    Width = 76
    Height = 16
    Caption = 'パスワード'
    FocusControl = Edit2
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object MainMenu1: TMainMenu
    object N1: TMenuItem
      Caption = 'ファイル'
      object N2: TMenuItem
        Caption = '解析開始'
        OnClick = N2Click
      end
      object N5: TMenuItem
        Caption = '閉じる'
        OnClick = N5Click
      end
    end
    object N6: TMenuItem
      Caption = '表示'
      object N7: TMenuItem
        Caption = '標準表示'
        OnClick = N7Click
      end
      object N8: TMenuItem
        Caption = '拡張表示'
        OnClick = N8Click
      end
    end
    object N3: TMenuItem
      Caption = 'ヘルプ'
      object N4: TMenuItem
        Caption = 'バージョン情報'
        OnClick = N4Click
      end
    end
  end
  object Label4: TLabel
    Left = 328
    Top = 12
    Width = 102
    Height = 16
    Caption = '必要なチップ：'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label5: TLabel
    Left = 432
    Top = 12
    Width = 121
    Height = 16
    AutoSize = False
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label6: TLabel
    Left = 104
    Top = 68
    Width = 177
    Height = 16
    AutoSize = False
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object StringGrid1: TStringGrid
    Left = 328
    Top = 40
    Width = 380
    Height = 103
    ColCount = 4
    FixedCols = 0
    RowCount = 4
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goRowSelect]
    ScrollBars = ssNone
    TabOrder = 4
  end
end
