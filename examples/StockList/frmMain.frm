VERSION 5.00
Begin VB.Form frmMain 
   BorderStyle     =   1  'Fixed Single
   Caption         =   "Stock List"
   ClientHeight    =   4335
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   6135
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   ScaleHeight     =   4335
   ScaleWidth      =   6135
   StartUpPosition =   3  'Windows Default
   Begin VB.CommandButton cmdEdit 
      Caption         =   "&Edit..."
      Height          =   375
      Left            =   4680
      TabIndex        =   3
      Top             =   600
      Width           =   1215
   End
   Begin VB.CommandButton cmdRemove 
      Caption         =   "&Remove"
      Height          =   375
      Left            =   4680
      TabIndex        =   4
      Top             =   1080
      Width           =   1215
   End
   Begin VB.CommandButton cmdAdd 
      Caption         =   "&Add"
      Default         =   -1  'True
      Height          =   375
      Left            =   4680
      TabIndex        =   2
      Top             =   120
      Width           =   1215
   End
   Begin VB.TextBox txtName 
      Height          =   315
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   4335
   End
   Begin VB.ListBox lstItems 
      Height          =   3180
      Left            =   120
      TabIndex        =   1
      Top             =   600
      Width           =   4335
   End
   Begin VB.Label lblTotal 
      Caption         =   "Total value: 0,00 €"
      Height          =   255
      Left            =   120
      TabIndex        =   5
      Top             =   3960
      Width           =   4335
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

' The items shown in lstItems, in the same order.
Private mItems As Collection

Private Sub Form_Load()
    Set mItems = LoadStock(StockFile())
    RefreshList
End Sub

Private Sub Form_Unload(Cancel As Integer)
    SaveStock mItems, StockFile()
End Sub

Private Sub txtName_Change()
    cmdAdd.Enabled = Len(Trim$(txtName.Text)) > 0
End Sub

Private Sub cmdAdd_Click()
    Dim item As CStockItem
    Set item = New CStockItem
    item.Name = Trim$(txtName.Text)
    If frmItem.EditItem(item) Then
        mItems.Add item
        RefreshList
    End If
    txtName.Text = ""
    txtName.SetFocus
End Sub

Private Sub cmdEdit_Click()
    If lstItems.ListIndex < 0 Then Exit Sub
    If frmItem.EditItem(mItems(lstItems.ListIndex + 1)) Then RefreshList
End Sub

Private Sub cmdRemove_Click()
    If lstItems.ListIndex < 0 Then Exit Sub
    If MsgBox("Remove " & mItems(lstItems.ListIndex + 1).Name & "?", vbYesNo + vbQuestion) = vbYes Then
        mItems.Remove lstItems.ListIndex + 1
        RefreshList
    End If
End Sub

Private Sub lstItems_DblClick()
    cmdEdit_Click
End Sub

Private Sub RefreshList()
    Dim item As CStockItem
    Dim total As Currency
    lstItems.Clear
    For Each item In mItems
        lstItems.AddItem FormatItem(item)
        total = total + item.Value
    Next
    lblTotal.Caption = "Total value: " & FormatMoney(total)
End Sub
