Attribute VB_Name = "modFormat"
Option Explicit

Private Const CURRENCY_SIGN As String = "€"

Public Function FormatMoney(ByVal amount As Currency) As String
    FormatMoney = Format$(amount, "#,##0.00") & " " & CURRENCY_SIGN
End Function

Public Function FormatItem(ByVal item As CStockItem) As String
    FormatItem = item.Name & vbTab & item.Quantity & " × " & FormatMoney(item.Price)
End Function
