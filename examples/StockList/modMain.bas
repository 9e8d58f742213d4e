Attribute VB_Name = "modMain"
Option Explicit

Public Const APP_TITLE As String = "Stock List"

Public Sub Main()
    frmMain.Show
End Sub

' The stock lives beside the program, one item per line: name, quantity, price.
Public Function StockFile() As String
    StockFile = App.Path & "\stock.txt"
End Function

Public Function LoadStock(ByVal fileName As String) As Collection
    Dim items As New Collection
    Dim fileNo As Integer
    Dim itemName As String, quantity As Long, price As Currency
    Dim item As CStockItem
    Set LoadStock = items
    If Len(Dir$(fileName)) = 0 Then Exit Function
    fileNo = FreeFile
    Open fileName For Input As #fileNo
    Do While Not EOF(fileNo)
        Input #fileNo, itemName, quantity, price
        Set item = New CStockItem
        item.Name = itemName
        item.Quantity = quantity
        item.Price = price
        items.Add item
    Loop
    Close #fileNo
End Function

Public Sub SaveStock(ByVal items As Collection, ByVal fileName As String)
    Dim fileNo As Integer
    Dim item As CStockItem
    fileNo = FreeFile
    Open fileName For Output As #fileNo
    For Each item In items
        Write #fileNo, item.Name, item.Quantity, item.Price
    Next
    Close #fileNo
End Sub
