#pragma once
// Small text and system helpers every component uses.
#include <memory>
#include <string>

namespace forms {
class Form;
}

namespace globals {

class CUtility {
public:
    // The part after the last "\" or "/"; "" for "".
    static std::string GetFileName(const std::string& sPath);
    // The text before the first `sDelimiter`; "" when it does not occur.
    static std::string GetTextBefore(const std::string& sText, const std::string& sDelimiter);
    // The text after the first `sDelimiter`; "" when it does not occur.
    static std::string GetTextAfter(const std::string& sText, const std::string& sDelimiter);
    // The logged-on user's name and the computer's name.
    static std::string GetUserName();
    static std::string GetComputerName();
    // Called with each dialog when it is loaded and when it is unloaded.  Windows here need no extra
    // attachment to the IDE, so both leave the form as it is.
    static void AttachForm(forms::Form& frm);
    static void DetachForm(forms::Form& frm);
    // Called with a loaded progress window before it is captioned and shown; the caller goes on with
    // the reference handed back, which is the same window.
    static void PrepareProgressForm(std::shared_ptr<forms::Form>& frm);
};

}  // namespace globals
