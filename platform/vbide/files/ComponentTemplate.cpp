/*
 * Builds the text of a newly added component from its kind, its name and an optional block of
 * controls. A standard module gets only its VB_Name line, and a class module gets a fixed header
 * with its attributes. Each designer kind (form, MDI form, property page, user control, user
 * document) goes through one shared builder. That builder takes the root object's class, its
 * default property lines and two attribute flags. Any other kind raises an invalid-call error.
 */
#include "platform/vbide/files/ComponentTemplate.h"

#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"

namespace vbide {

// The text VB6 writes for a new component of each kind.
std::string NewComponentText(long type, const std::string& name, const std::string& controls) {
    // Every line of the produced text, header and attributes alike, ends in CRLF.
    const std::string eol = "\r\n";
    // Lays out a designer file in order: the version line, a root Begin block holding `extra` and
    // then `controls`, its End, and the five attribute lines; `creatable` and `exposed` set
    // VB_Creatable and VB_Exposed.
    auto designer = [&](const std::string& progId, const std::string& extra, bool creatable, bool exposed) {
        // The Begin line carries a space after the name before its CRLF, as it is written here.
        std::string t = "VERSION 5.00" + eol + "Begin " + progId + " " + name + " " + eol;
        t += extra;
        t += controls;
        t += "End" + eol;
        t += "Attribute VB_Name = \"" + name + "\"" + eol;
        t += "Attribute VB_GlobalNameSpace = False" + eol;
        t += std::string("Attribute VB_Creatable = ") + (creatable ? "True" : "False") + eol;
        // Only the two form kinds get a predeclared instance; property pages, user controls and
        // user documents write False.
        t += "Attribute VB_PredeclaredId = " + std::string(progId == "VB.Form" || progId == "VB.MDIForm" ? "True" : "False") + eol;
        t += std::string("Attribute VB_Exposed = ") + (exposed ? "True" : "False") + eol;
        return t;
    };
    switch (type) {
        case vbext_ct_StdModule:
            // A standard module has no header block, so `controls` is ignored here, as it is for a
            // class module.
            return "Attribute VB_Name = \"" + name + "\"" + eol;
        case vbext_ct_ClassModule:
            // The class header sets MultiUse to -1; the class is creatable, not predeclared and
            // not exposed.
            return "VERSION 1.0 CLASS" + eol + "BEGIN" + eol + "  MultiUse = -1  'True" + eol + "END" + eol +
                   "Attribute VB_Name = \"" + name + "\"" + eol + "Attribute VB_GlobalNameSpace = False" + eol +
                   "Attribute VB_Creatable = True" + eol + "Attribute VB_PredeclaredId = False" + eol +
                   "Attribute VB_Exposed = False" + eol;
        case vbext_ct_VBForm:
            // Forms are neither creatable nor exposed; their Caption and LinkTopic both start as
            // the component's name.
            return designer("VB.Form",
                            "   Caption         =   \"" + name + "\"" + eol + "   ClientHeight    =   3195" + eol +
                                "   ClientLeft      =   60" + eol + "   ClientTop       =   345" + eol +
                                "   ClientWidth     =   4680" + eol + "   LinkTopic       =   \"" + name + "\"" + eol +
                                "   ScaleHeight     =   3195" + eol + "   ScaleWidth      =   4680" + eol +
                                "   StartUpPosition =   3  'Windows Default" + eol,
                            false, false);
        case vbext_ct_VBMDIForm:
            return designer("VB.MDIForm",
                            "   BackColor       =   &H8000000C&" + eol + "   Caption         =   \"" + name + "\"" + eol +
                                "   ClientHeight    =   3195" + eol + "   ClientLeft      =   60" + eol +
                                "   ClientTop       =   345" + eol + "   ClientWidth     =   4680" + eol +
                                "   LinkTopic       =   \"" + name + "\"" + eol +
                                "   StartUpPosition =   3  'Windows Default" + eol,
                            false, false);
        // Property pages, user controls and user documents are all creatable and exposed, unlike
        // the two form kinds.
        case vbext_ct_PropPage:
            return designer("VB.PropertyPage",
                            "   Caption         =   \"" + name + "\"" + eol + "   ClientHeight    =   3600" + eol +
                                "   ClientLeft      =   0" + eol + "   ClientTop       =   0" + eol +
                                "   ClientWidth     =   4800" + eol + "   PaletteMode     =   0  'Halftone" + eol +
                                "   ScaleHeight     =   3600" + eol + "   ScaleWidth      =   4800" + eol,
                            true, true);
        case vbext_ct_UserControl:
            return designer("VB.UserControl",
                            "   ClientHeight    =   3600" + eol + "   ClientLeft      =   0" + eol +
                                "   ClientTop       =   0" + eol + "   ClientWidth     =   4800" + eol +
                                "   ScaleHeight     =   3600" + eol + "   ScaleWidth      =   4800" + eol,
                            true, true);
        case vbext_ct_DocObject:
            return designer("VB.UserDocument",
                            "   ClientHeight    =   3600" + eol + "   ClientLeft      =   0" + eol +
                                "   ClientTop       =   0" + eol + "   ClientWidth     =   4800" + eol +
                                "   HScrollSmallChange=   225" + eol + "   ScaleHeight     =   3600" + eol +
                                "   ScaleWidth      =   4800" + eol + "   VScrollSmallChange=   225" + eol,
                            true, true);
        default:
            // Any kind without a template is refused, and the message carries the kind's number as
            // it was given.
            throw vb::Error(vb::kErrInvalidCall, "Components of type " + std::to_string(type) + " cannot be added");
    }
}

}  // namespace vbide
