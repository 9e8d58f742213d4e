VERSION 5.00
Begin VB.Form frmItem 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Stock Item"
   ClientHeight    =   1965
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   4095
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   1965
   ScaleWidth      =   4095
   ShowInTaskbar   =   0   'False
   StartUpPosition =   1  'CenterOwner
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   2760
      TabIndex        =   4
      Top             =   1440
      Width           =   1215
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   1440
      TabIndex        =   3
      Top             =   1440
      Width           =   1215
   End
   Begin VB.TextBox txtPrice 
      Height          =   315
      Left            =   1440
      TabIndex        =   2
      Top             =   840
      Width           =   1215
   End
   Begin VB.TextBox txtQuantity 
      Height          =   315
      Left            =   1440
      TabIndex        =   1
      Top             =   480
      Width           =   1215
   End
   Begin VB.Label lblName 
      Caption         =   "Item"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   3855
   End
End
Attribute VB_Name = "frmItem"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private mOK As Boolean

' Shows the dialog for one item; True when the user confirmed the changes.
Public Function EditItem(ByVal item As CStockItem) As Boolean
    lblName.Caption = item.Name
    txtQuantity.Text = CStr(item.Quantity)
    txtPrice.Text = FormatMoney(item.Price)
    mOK = False
    Me.Show vbModal
    If mOK Then
        item.Quantity = CLng(Val(txtQuantity.Text))
        item.Price = CCur(Val(txtPrice.Text))
    End If
    EditItem = mOK
    Unload Me
End Function

Private Sub cmdOK_Click()
    If Not IsNumeric(txtQuantity.Text) Then
        MsgBox "Please enter a quantity.", vbExclamation
        txtQuantity.SetFocus
        Exit Sub
    End If
    mOK = True
    Me.Hide
End Sub

Private Sub cmdCancel_Click()
    Me.Hide
End Sub
