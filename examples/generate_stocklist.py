#!/usr/bin/env python3
"""Writes the sample project StockList/ exactly as VB6 writes its files: Windows-1252 text, CRLF
line ends, the VERSION / Begin...End / Attribute headers.  Run once; the files are checked in.

With --check it writes nothing: it says whether StockList/ still holds exactly these files, and
if not, which files differ and how to put them back (exit status 1).  The tour and the tests run
it first, so that a sample changed by a session of one's own is named as the cause of their
failures rather than leaving a puzzling "expected ..." behind."""
import os
import sys

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "StockList")
CHECK = sys.argv[1:] == ["--check"]
if sys.argv[1:] and not CHECK:
    sys.exit("usage: generate_stocklist.py [--check]")
WRITTEN = {}


def write(name, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    WRITTEN[name] = data
    if CHECK:
        return
    os.makedirs(HERE, exist_ok=True)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def check():
    changed, missing, added = [], [], []
    for name, data in sorted(WRITTEN.items()):
        path = os.path.join(HERE, name)
        if not os.path.isfile(path):
            missing.append(name)
        else:
            with open(path, "rb") as f:
                if f.read() != data:
                    changed.append(name)
    for folder, dirs, files in os.walk(HERE):
        for name in sorted(dirs + files):
            relative = os.path.relpath(os.path.join(folder, name), HERE)
            if relative not in WRITTEN:
                added.append(relative + ("/" if name in dirs else ""))
    if not (changed or missing or added):
        return 0
    lines = ["examples/StockList is not the sample project as shipped (a session saved there?):"]
    for what, names in (("changed", changed), ("missing", missing), ("added", added)):
        if names:
            lines.append(f"  {what}: {', '.join(names)}")
    lines.append("The tour and the tests run on the sample as shipped: put it back with\n"
                 "  git checkout -- examples/StockList && git clean -fdx examples/StockList\n"
                 "(or python3 examples/generate_stocklist.py, and delete what was added).  A session of your\n"
                 "own works on a copy of it (README, \"The host program\").")
    print("\n".join(lines), file=sys.stderr)
    return 1


def control(kind, name, props, indent="   "):
    out = [f"{indent}Begin VB.{kind} {name} "]
    for key, value in props:
        out.append(f"{indent}   {key:<16}=   {value}")
    out.append(f"{indent}End")
    return out


FORM_ATTRS = [
    'Attribute VB_GlobalNameSpace = False',
    'Attribute VB_Creatable = False',
    'Attribute VB_PredeclaredId = True',
    'Attribute VB_Exposed = False',
]

# --- frmMain: the stock list ------------------------------------------------------------------
main = ["VERSION 5.00", "Begin VB.Form frmMain "]
for key, value in [("BorderStyle", "1  'Fixed Single"), ("Caption", '"Stock List"'), ("ClientHeight", "4335"),
                   ("ClientLeft", "45"), ("ClientTop", "330"), ("ClientWidth", "6135"),
                   ("LinkTopic", '"Form1"'), ("MaxButton", "0   'False"), ("ScaleHeight", "4335"),
                   ("ScaleWidth", "6135"), ("StartUpPosition", "3  'Windows Default")]:
    main.append(f"   {key:<16}=   {value}")
main += control("CommandButton", "cmdEdit", [("Caption", '"&Edit..."'), ("Height", "375"), ("Left", "4680"),
                                              ("TabIndex", "3"), ("Top", "600"), ("Width", "1215")])
main += control("CommandButton", "cmdRemove", [("Caption", '"&Remove"'), ("Height", "375"), ("Left", "4680"),
                                                ("TabIndex", "4"), ("Top", "1080"), ("Width", "1215")])
main += control("CommandButton", "cmdAdd", [("Caption", '"&Add"'), ("Default", "-1  'True"), ("Height", "375"),
                                             ("Left", "4680"), ("TabIndex", "2"), ("Top", "120"), ("Width", "1215")])
main += control("TextBox", "txtName", [("Height", "315"), ("Left", "120"), ("TabIndex", "0"),
                                        ("Top", "120"), ("Width", "4335")])
main += control("ListBox", "lstItems", [("Height", "3180"), ("Left", "120"), ("TabIndex", "1"),
                                         ("Top", "600"), ("Width", "4335")])
main += control("Label", "lblTotal", [("Caption", '"Total value: 0,00 €"'), ("Height", "255"), ("Left", "120"),
                                       ("TabIndex", "5"), ("Top", "3960"), ("Width", "4335")])
main += ["End", 'Attribute VB_Name = "frmMain"'] + FORM_ATTRS
main += [
    "Option Explicit",
    "",
    "' The items shown in lstItems, in the same order.",
    "Private mItems As Collection",
    "",
    "Private Sub Form_Load()",
    "    Set mItems = LoadStock(StockFile())",
    "    RefreshList",
    "End Sub",
    "",
    "Private Sub Form_Unload(Cancel As Integer)",
    "    SaveStock mItems, StockFile()",
    "End Sub",
    "",
    "Private Sub txtName_Change()",
    "    cmdAdd.Enabled = Len(Trim$(txtName.Text)) > 0",
    "End Sub",
    "",
    "Private Sub cmdAdd_Click()",
    "    Dim item As CStockItem",
    "    Set item = New CStockItem",
    "    item.Name = Trim$(txtName.Text)",
    "    If frmItem.EditItem(item) Then",
    "        mItems.Add item",
    "        RefreshList",
    "    End If",
    "    txtName.Text = \"\"",
    "    txtName.SetFocus",
    "End Sub",
    "",
    "Private Sub cmdEdit_Click()",
    "    If lstItems.ListIndex < 0 Then Exit Sub",
    "    If frmItem.EditItem(mItems(lstItems.ListIndex + 1)) Then RefreshList",
    "End Sub",
    "",
    "Private Sub cmdRemove_Click()",
    "    If lstItems.ListIndex < 0 Then Exit Sub",
    "    If MsgBox(\"Remove \" & mItems(lstItems.ListIndex + 1).Name & \"?\", vbYesNo + vbQuestion) = vbYes Then",
    "        mItems.Remove lstItems.ListIndex + 1",
    "        RefreshList",
    "    End If",
    "End Sub",
    "",
    "Private Sub lstItems_DblClick()",
    "    cmdEdit_Click",
    "End Sub",
    "",
    "Private Sub RefreshList()",
    "    Dim item As CStockItem",
    "    Dim total As Currency",
    "    lstItems.Clear",
    "    For Each item In mItems",
    "        lstItems.AddItem FormatItem(item)",
    "        total = total + item.Value",
    "    Next",
    "    lblTotal.Caption = \"Total value: \" & FormatMoney(total)",
    "End Sub",
]
write("frmMain.frm", main)

# --- frmItem: the edit dialog -----------------------------------------------------------------
item = ["VERSION 5.00", "Begin VB.Form frmItem "]
for key, value in [("BorderStyle", "3  'Fixed Dialog"), ("Caption", '"Stock Item"'), ("ClientHeight", "1965"),
                   ("ClientLeft", "45"), ("ClientTop", "330"), ("ClientWidth", "4095"),
                   ("LinkTopic", '"Form1"'), ("MaxButton", "0   'False"), ("MinButton", "0   'False"),
                   ("ScaleHeight", "1965"), ("ScaleWidth", "4095"), ("ShowInTaskbar", "0   'False"),
                   ("StartUpPosition", "1  'CenterOwner")]:
    item.append(f"   {key:<16}=   {value}")
item += control("CommandButton", "cmdCancel", [("Cancel", "-1  'True"), ("Caption", '"Cancel"'), ("Height", "375"),
                                                ("Left", "2760"), ("TabIndex", "4"), ("Top", "1440"),
                                                ("Width", "1215")])
item += control("CommandButton", "cmdOK", [("Caption", '"OK"'), ("Default", "-1  'True"), ("Height", "375"),
                                            ("Left", "1440"), ("TabIndex", "3"), ("Top", "1440"), ("Width", "1215")])
item += control("TextBox", "txtPrice", [("Height", "315"), ("Left", "1440"), ("TabIndex", "2"), ("Top", "840"),
                                         ("Width", "1215")])
item += control("TextBox", "txtQuantity", [("Height", "315"), ("Left", "1440"), ("TabIndex", "1"),
                                            ("Top", "480"), ("Width", "1215")])
item += control("Label", "lblName", [("Caption", '"Item"'), ("Height", "255"), ("Left", "120"),
                                      ("TabIndex", "0"), ("Top", "120"), ("Width", "3855")])
item += ["End", 'Attribute VB_Name = "frmItem"'] + FORM_ATTRS
item += [
    "Option Explicit",
    "",
    "Private mOK As Boolean",
    "",
    "' Shows the dialog for one item; True when the user confirmed the changes.",
    "Public Function EditItem(ByVal item As CStockItem) As Boolean",
    "    lblName.Caption = item.Name",
    "    txtQuantity.Text = CStr(item.Quantity)",
    "    txtPrice.Text = FormatMoney(item.Price)",
    "    mOK = False",
    "    Me.Show vbModal",
    "    If mOK Then",
    "        item.Quantity = CLng(Val(txtQuantity.Text))",
    "        item.Price = CCur(Val(txtPrice.Text))",
    "    End If",
    "    EditItem = mOK",
    "    Unload Me",
    "End Function",
    "",
    "Private Sub cmdOK_Click()",
    "    If Not IsNumeric(txtQuantity.Text) Then",
    "        MsgBox \"Please enter a quantity.\", vbExclamation",
    "        txtQuantity.SetFocus",
    "        Exit Sub",
    "    End If",
    "    mOK = True",
    "    Me.Hide",
    "End Sub",
    "",
    "Private Sub cmdCancel_Click()",
    "    Me.Hide",
    "End Sub",
]
write("frmItem.frm", item)

# --- modMain: start-up and the stock file -----------------------------------------------------
write("modMain.bas", [
    'Attribute VB_Name = "modMain"',
    "Option Explicit",
    "",
    "Public Const APP_TITLE As String = \"Stock List\"",
    "",
    "Public Sub Main()",
    "    frmMain.Show",
    "End Sub",
    "",
    "' The stock lives beside the program, one item per line: name, quantity, price.",
    "Public Function StockFile() As String",
    "    StockFile = App.Path & \"\\stock.txt\"",
    "End Function",
    "",
    "Public Function LoadStock(ByVal fileName As String) As Collection",
    "    Dim items As New Collection",
    "    Dim fileNo As Integer",
    "    Dim itemName As String, quantity As Long, price As Currency",
    "    Dim item As CStockItem",
    "    Set LoadStock = items",
    "    If Len(Dir$(fileName)) = 0 Then Exit Function",
    "    fileNo = FreeFile",
    "    Open fileName For Input As #fileNo",
    "    Do While Not EOF(fileNo)",
    "        Input #fileNo, itemName, quantity, price",
    "        Set item = New CStockItem",
    "        item.Name = itemName",
    "        item.Quantity = quantity",
    "        item.Price = price",
    "        items.Add item",
    "    Loop",
    "    Close #fileNo",
    "End Function",
    "",
    "Public Sub SaveStock(ByVal items As Collection, ByVal fileName As String)",
    "    Dim fileNo As Integer",
    "    Dim item As CStockItem",
    "    fileNo = FreeFile",
    "    Open fileName For Output As #fileNo",
    "    For Each item In items",
    "        Write #fileNo, item.Name, item.Quantity, item.Price",
    "    Next",
    "    Close #fileNo",
    "End Sub",
])

# --- modFormat: how amounts and items are shown -----------------------------------------------
write("modFormat.bas", [
    'Attribute VB_Name = "modFormat"',
    "Option Explicit",
    "",
    "Private Const CURRENCY_SIGN As String = \"€\"",
    "",
    "Public Function FormatMoney(ByVal amount As Currency) As String",
    "    FormatMoney = Format$(amount, \"#,##0.00\") & \" \" & CURRENCY_SIGN",
    "End Function",
    "",
    "Public Function FormatItem(ByVal item As CStockItem) As String",
    "    FormatItem = item.Name & vbTab & item.Quantity & \" × \" & FormatMoney(item.Price)",
    "End Function",
])

# --- CStockItem: one line of stock ------------------------------------------------------------
write("CStockItem.cls", [
    "VERSION 1.0 CLASS",
    "BEGIN",
    "  MultiUse = -1  'True",
    "  Persistable = 0  'NotPersistable",
    "  DataBindingBehavior = 0  'vbNone",
    "  DataSourceBehavior  = 0  'vbNone",
    "  MTSTransactionMode  = 0  'NotAnMTSObject",
    "END",
    'Attribute VB_Name = "CStockItem"',
    "Attribute VB_GlobalNameSpace = False",
    "Attribute VB_Creatable = True",
    "Attribute VB_PredeclaredId = False",
    "Attribute VB_Exposed = False",
    "Option Explicit",
    "",
    "Private mName As String",
    "Private mQuantity As Long",
    "Private mPrice As Currency",
    "",
    "Public Property Get Name() As String",
    "    Name = mName",
    "End Property",
    "",
    "Public Property Let Name(ByVal value As String)",
    "    mName = value",
    "End Property",
    "",
    "Public Property Get Quantity() As Long",
    "    Quantity = mQuantity",
    "End Property",
    "",
    "Public Property Let Quantity(ByVal value As Long)",
    "    If value < 0 Then Err.Raise 380, \"CStockItem\", \"A quantity cannot be negative.\"",
    "    mQuantity = value",
    "End Property",
    "",
    "Public Property Get Price() As Currency",
    "    Price = mPrice",
    "End Property",
    "",
    "Public Property Let Price(ByVal value As Currency)",
    "    mPrice = value",
    "End Property",
    "",
    "' What the items in stock are worth.",
    "Public Function Value() As Currency",
    "    Value = mQuantity * mPrice",
    "End Function",
])

# --- The related document ---------------------------------------------------------------------
write("ReadMe.txt", [
    "Stock List",
    "==========",
    "",
    "A small stock list: add an item by name, give its quantity and price in the",
    "dialog, and the list shows the total value of the stock in €.",
    "The stock is kept in stock.txt beside the program.",
])

# --- The project file -------------------------------------------------------------------------
write("StockList.vbp", [
    "Type=Exe",
    "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\WINDOWS\\system32\\stdole2.tlb#OLE Automation",
    "Form=frmMain.frm",
    "Form=frmItem.frm",
    "Module=modMain; modMain.bas",
    "Module=modFormat; modFormat.bas",
    "Class=CStockItem; CStockItem.cls",
    "RelatedDoc=ReadMe.txt",
    "Startup=\"Sub Main\"",
    "HelpFile=\"\"",
    "Title=\"Stock List\"",
    "ExeName32=\"StockList.exe\"",
    "Command32=\"\"",
    "Name=\"StockList\"",
    "HelpContextID=\"0\"",
    "CompatibleMode=\"0\"",
    "MajorVer=1",
    "MinorVer=0",
    "RevisionVer=0",
    "AutoIncrementVer=0",
    "ServerSupportFiles=0",
    "CompilationType=0",
    "OptimizationType=0",
    "FavorPentiumPro(tm)=0",
    "CodeViewDebugInfo=0",
    "NoAliasing=0",
    "BoundsCheck=0",
    "OverflowCheck=0",
    "FlPointCheck=0",
    "FDIVCheck=0",
    "UnroundedFP=0",
    "StartMode=0",
    "Unattended=0",
    "Retained=0",
    "ThreadPerObject=0",
    "MaxNumberOfThreads=1",
    "",
    "[MS Transaction Server]",
    "AutoRefresh=1",
])

if CHECK:
    sys.exit(check())
