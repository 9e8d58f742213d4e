#pragma once
// The code database window ("Code Database Manager") and the macro definitions window
// ("Macrodefinitions Manager") as their user sees and drives them: each rendered as text (toolbar
// buttons with their state, the tree or the hot-key list, the code box, the help line), found by
// name for clicks, focus, expanding and the close box.  They are windows of their own, not IDE
// windows; the suite's installer notes the components it makes.
#include <memory>
#include <string>
#include <vector>

namespace larder {
class CLarder;
class FLarder;
}
namespace lexicon {
class CLexicon;
class FLexicon;
}
namespace forms {
class Form;
}

namespace host {

void NoteLarder(const std::shared_ptr<larder::CLarder>& component);
void NoteLexicon(const std::shared_ptr<lexicon::CLexicon>& component);

// The windows that are loaded, code database first.
std::vector<forms::Form*> CodeDbWindows();
// Each window while it is loaded; null otherwise.
larder::FLarder* LarderWindow();
lexicon::FLexicon* LexiconWindow();
// "window, shown" or "window, hidden".
std::string CodeDbWindowState(const forms::Form& window);

std::string RenderCodeDbWindow(forms::Form& window);

// The user's close box: the window hides.
void CloseCodeDbWindow(forms::Form& window);

// Opens or closes a node of the code database window's tree, by text or path.
void ExpandCodeDbNode(forms::Form& window, const std::string& node, bool expand);

// The rows of a code database file as any SQLite tool would list them: categories, code pieces
// (their code's first line), the macros that have code or are switched on (with the count of all
// rows), and the buffers that hold text.
std::string RenderCodeDatabaseFile(const std::string& path);

}  // namespace host
