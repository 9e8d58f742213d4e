#include "host/UnsavedWindowText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "globals/CGlobals.h"
#include "holdings/WrittenFiles.h"
#include "host/CodeDbWindows.h"
#include "host/RecoveryCopies.h"
#include "larder/FLarder.h"
#include "lexicon/FLexicon.h"
#include "platform/fso/NumberedCopies.h"
#include "platform/vb/Encoding.h"

namespace host {

namespace {

constexpr const char* kPiecePrefix = "code piece ";
constexpr const char* kMacroPrefix = "macro ";
// Names of pieces are the user's and may be long: a copy's name keeps their start, well within
// what a file name may hold once each character takes up to three bytes.
constexpr std::size_t kNameKept = 60;

// A name the file system takes as one file's: no folder separator, nothing past kNameKept.
std::string CopyNamePart(std::string name) {
    if (name.size() > kNameKept) name.resize(kNameKept);
    std::replace(name.begin(), name.end(), '/', '%');
    return name;
}

void AddPiece(std::vector<UnsavedWindowText::Item>& items) {
    larder::FLarder* w = LarderWindow();
    if (!w || !w->EditPending()) return;
    // Known by its folder and name also while the database in use has no such piece.
    std::string path = w->EditedPiecePath();
    std::string name;
    for (char c : path) name += c == '\\' ? std::string(" - ") : std::string(1, c);
    if (path.empty()) path = name = "being edited";
    items.push_back({std::string(larder::kCaption) + ": the code piece " + path, w->txtCode->Text(),
                     kPiecePrefix + CopyNamePart(name)});
}

void AddMacros(std::vector<UnsavedWindowText::Item>& items) {
    lexicon::FLexicon* w = LexiconWindow();
    if (!w) return;
    const auto& list = *w->lstHotKeys;
    for (long i = 0; i < list.ListCount(); ++i) {
        if (!w->KeyChanged(i)) continue;
        const auto at = static_cast<std::size_t>(i);
        // What the window's save stores: the prompt is never code, and a key without code is off.
        const std::string code = w->CurrentCode()[at] == lexicon::kPrompt ? std::string() : w->CurrentCode()[at];
        const bool codeChanged = code != w->LoadedCode()[at];
        const bool on = !code.empty() && list.Selected(i);
        // A check mark on a key without code is nothing its save would store.
        if (!codeChanged && on == w->LoadedEnabled()[at]) continue;
        std::string shown = std::string(lexicon::kCaption) + ": the macro of " + list.List(i);
        if (codeChanged && code.empty()) shown += ", emptied";
        else if (on != w->LoadedEnabled()[at]) shown += on ? ", switched on" : ", switched off";
        const bool typed = codeChanged && !code.empty();
        items.push_back({shown, code, typed ? kMacroPrefix + CopyNamePart(list.List(i)) : std::string()});
    }
}

}  // namespace

std::vector<UnsavedWindowText::Item> UnsavedWindowText::List() {
    std::vector<Item> items;
    AddPiece(items);
    AddMacros(items);
    return items;
}

std::string UnsavedWindowText::WhyNotStorable() {
    std::shared_ptr<globals::CGlobals> oG;
    if (lexicon::FLexicon* w = LexiconWindow()) oG = w->oG();
    if (larder::FLarder* w = LarderWindow(); w && !oG) oG = w->oG();
    if (!oG || oG->CodeDatabase()) return "";
    return oG->CodeDatabaseProblem();
}

bool UnsavedWindowText::Save() {
    bool saved = true;
    if (larder::FLarder* w = LarderWindow(); w && w->EditPending()) {
        w->Save();
        saved = !w->EditPending();
    }
    if (lexicon::FLexicon* w = LexiconWindow(); w && w->HasUnsavedChanges()) {
        w->SaveAll();
        saved = saved && !w->HasUnsavedChanges();
    }
    return saved;
}

std::vector<UnsavedWindowText::Kept> UnsavedWindowText::Keep() {
    std::vector<Kept> kept;
    const std::string state = RecoveryCopies::StateFolder();
    for (const auto& item : List()) {
        Kept k{item.shown, "", item.copyName.empty()};
        if (!k.noText && !state.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(state, ec);
            k.copy = fso::NumberedCopies::WriteNext(state + "/" + vb::Utf8FromAnsi(item.copyName),
                                                    std::string(holdings::WrittenFiles::kRecovered),
                                                    vb::Utf8FromAnsi(item.text));
        }
        kept.push_back(std::move(k));
    }
    return kept;
}

bool UnsavedWindowText::IsCopyName(const std::string& base) {
    return base.starts_with(kPiecePrefix) || base.starts_with(kMacroPrefix);
}

std::vector<std::string> UnsavedWindowText::Copies() {
    std::vector<std::string> copies;
    const std::string state = RecoveryCopies::StateFolder();
    if (state.empty()) return copies;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(state, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only the copies' own names, as every other kept copy is told by its name.
        if (!IsCopyName(std::string(holdings::WrittenFiles::RecoveredFrom(name)))) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        copies.push_back(it->path().string());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace host
