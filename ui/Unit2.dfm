object Form2: TForm2
  Left = 452
  Top = 437
  Width = 297
  Height = 103
  Caption = 'バージョン情報'
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poDesktopCenter
  PixelsPerInch = 96
  TextHeight = 12
  object Label1: TLabel
    Left = 8
    Top = 16
    Width = 268
    Height = 12
    Caption = 'Final Fantasy IX Kivelda'
  end
  object Button1: TButton
    Left = 216
    Top = 40
    Width = 57
    Height = 25
    Caption = 'OK'
    TabOrder = 0
    OnClick = Button1Click
  end
  object Label2: TLabel
    Left = 8
    Top = 40
    Width = 91
    Height = 12
    Caption = 'バージョン　1.0.0.1'
  end
end
