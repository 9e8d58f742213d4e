#include "host/HostProgram.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <csignal>
#include <system_error>

#include <filesystem>
#include <sstream>
#include <string>

#include "codedb/CodeDatabaseLayout.h"
#include "codedb/UserCodeDatabase.h"
#include "host/CommandInterpreter.h"
#include "host/Console.h"
#include "platform/console/LineEditor.h"
#include "host/HostOptions.h"
#include "host/ShellPolicy.h"
#include "host/SuiteFiles.h"
#include "host/ScreenText.h"
#include "host/RecoveryCopies.h"
#include "host/UnsavedWindowText.h"
#include "platform/console/CommandInterrupt.h"
#include "platform/console/EndSignals.h"
#include "platform/console/OutputChannel.h"
#include "platform/forms/Control.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBE.h"

namespace host {

namespace {

// The add-in's folder (App.Path) for this run, and the previous one back afterwards.
class AppPathScope {
public:
    AppPathScope() : previous_(fso::AppPath()) {}
    ~AppPathScope() {
        fso::SetAppFileInstaller(nullptr);
        fso::SetAppPath(previous_);
    }
    AppPathScope(const AppPathScope&) = delete;
    AppPathScope& operator=(const AppPathScope&) = delete;

private:
    std::string previous_;
};

// Runs one step of the IDE's own life (start, save, end) and reports what the platform or an
// unanswered question stopped it with.
template <class Step>
bool Report(const char* what, std::ostream& err, Step&& step) {
    try {
        step();
        return true;
    } catch (const vb::Error& e) {
        err << "quorvane: " << what << ": " << vb::Utf8FromAnsi(ErrorText(e)) << "\n";
    } catch (const forms::InteractionFailure& e) {
        err << "quorvane: " << what << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
    } catch (const CommandError& e) {
        err << "quorvane: " << what << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
    }
    return false;
}

// What stands in the way of using `file` as the settings store: a link, a file of several names, a
// folder, a FIFO or a device is refused here, before anything reads it or writes beside it ("" when
// it can be used).  The words end with what the user can do instead.
std::string SettingsFileProblem(const std::string& file) {
    const std::string otherFile = "; name a regular file of one name, or one that does not exist yet";
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return "";
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const std::string target = std::filesystem::canonical(file, ec).string();
        return fso::ProblemText(fso::FileProblem::Link) +
               (ec ? otherFile : "; name the file it points to (--settings " + target + ")");
    }
    if (S_ISDIR(st.st_mode)) return "is a folder" + otherFile;
    if (!S_ISREG(st.st_mode)) return fso::ProblemText(fso::FileProblem::NotRegular) + otherFile;
    if (st.st_nlink > 1) {
        return fso::ProblemText(fso::FileProblem::HardLinked) +
               "; give it a name of its own (copy it, then move the copy over it; its other names keep the old "
               "content), or name another file";
    }
    return "";
}

// "" when the settings file can be written; otherwise why not.  For a file that does not exist yet,
// a file is made beside it and removed again, as its first write will: only the file system knows
// for sure, and the name itself stays free for another program saving it meanwhile.  Folders on its way that do not
// exist are made, and the user is told (`made`): a mistyped path shows there, not as settings that
// seem lost at the next run.
std::string SettingsWriteProblem(const std::string& file, std::string& made) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::absolute(file, ec).parent_path();
    if (!fs::exists(folder, ec)) made = folder.string();
    fs::create_directories(folder, ec);
    if (ec) {
        made.clear();
        return "its folder cannot be made: " + ec.message();
    }
    // A file is stored by a new file made beside it and renamed over it.
    if (int err = 0; fso::FolderRefusesWrites(file, &err)) {
        return "its folder " + folder.string() + " does not let this user make files in it: " +
               fso::SystemErrorText(err);
    }
    if (!fs::exists(file, ec)) {
        const int err = fso::TryFileBeside(file);
        return err == 0 ? "" : fso::SystemErrorText(err);
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_APPEND);
    if (fd < 0) return std::generic_category().message(errno);
    ::close(fd);
    return "";
}

// "1 file" or "3 files".
std::string FileCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " file" : " files");
}

// The changed files, after `heading` and what becomes of their changes (`fate`, with the count
// before it); nothing when there are none.
void ListUnsaved(const IdeHost& ide, const std::string& heading, const std::string& fate, std::ostream& err) {
    const auto files = ide.UnsavedFiles();
    if (files.empty()) return;
    err << "quorvane: " << heading << " (" << FileCount(files.size()) << "; " << fate << "):\n";
    for (const auto& f : files) err << "  " << vb::Utf8FromAnsi(f) << "\n";
}

// What the run's end does to changes not saved that it keeps no copy of.
constexpr const char* kChangesLost = "the changes are now lost, the files stay as last saved";

// The changes Quorvane's own windows hold and did not save, after `heading`; false when there are none.
// "1 change" or "3 changes".
std::string ChangeCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " change" : " changes");
}

// The heading counts what it names, before `why` in its brackets.
bool ListUnsavedWindowText(const std::string& heading, const std::string& why, std::ostream& err) {
    const auto items = UnsavedWindowText::List();
    if (items.empty()) return false;
    err << "quorvane: " << heading << " (" << ChangeCount(items.size()) << "; " << why << "):\n";
    for (const auto& item : items) err << "  " << vb::Utf8FromAnsi(item.shown) << "\n";
    return true;
}

// On a way out: the windows' unsaved text is kept as the files' is, in the state folder.  Each change
// is told under what became of it, and each heading counts what it names: a check mark switched, or
// code emptied, has no text a copy could hold, so it is told as lost, apart from the copies.
void KeepUnsavedWindowText(const std::string& ended, std::ostream& err) {
    std::vector<UnsavedWindowText::Kept> kept, notWritten, nothingToHold;
    for (auto& k : UnsavedWindowText::Keep()) {
        (k.noText ? nothingToHold : k.copy.empty() ? notWritten : kept).push_back(std::move(k));
    }
    const std::string unsaved = "quorvane: " + ended + "these windows have changes that were not saved";
    if (!kept.empty()) {
        err << unsaved << ", kept as recovery copies (" << ChangeCount(kept.size())
            << "; the code database is as it was):\n";
    }
    for (const auto& k : kept) err << "  " << vb::Utf8FromAnsi(k.shown) << "\n    -> " << k.copy << "\n";
    if (!notWritten.empty()) {
        err << unsaved << ", and no copy of them could be written (" << ChangeCount(notWritten.size())
            << "; the changes are now lost, the code database is as it was):\n";
    }
    for (const auto& k : notWritten) err << "  " << vb::Utf8FromAnsi(k.shown) << "\n";
    if (!nothingToHold.empty()) {
        err << unsaved << " and that no copy can hold, a check mark switched on or off, or code emptied ("
            << ChangeCount(nothingToHold.size())
            << "; the changes are now lost, the code database is as it was: make "
            << (nothingToHold.size() == 1 ? "it" : "them") << " again in the window):\n";
    }
    for (const auto& k : nothingToHold) err << "  " << vb::Utf8FromAnsi(k.shown) << "\n";
}

// What an earlier run told to end kept of the windows' unsaved text, named at every start until
// the user has taken it away.
void NameKeptWindowText(std::ostream& err) {
    const auto copies = UnsavedWindowText::Copies();
    if (copies.empty()) return;
    err << "quorvane: text typed into the code database windows and not saved was kept by an earlier run "
        << "(compare it with the window and take what you need; Quorvane never reads it back):\n";
    for (const auto& copy : copies) err << "  " << copy << "\n";
}

// How the run was told to end, as the way out says it.
const char* EndedBy(int number, bool interactive) {
    switch (number) {
        case SIGHUP:
            return console::EndSignals::OutputLost()
                       ? "ended as standard output could no longer be written (as at a closed terminal)"
                       : "ended by SIGHUP (the terminal was closed)";
        case SIGTERM: return "ended by SIGTERM";
        case SIGINT:
            return interactive && console::EndedBySecondPress() ? "ended by a second Ctrl-C" : "ended by Ctrl-C";
        default: return "ended by a signal";
    }
}

// On a way out that keeps what it can: each changed file's text as a recovery copy, named with its
// file; each count counts the files it names.
void KeepUnsavedFiles(const IdeHost& ide, const std::string& ended, std::ostream& err) {
    std::vector<RecoveryCopies::Copy> kept, notKept;
    for (auto& c : RecoveryCopies::Write(ide)) {
        if (c.asOnDisk) continue;  // its file holds what it would be saved with
        (c.copy.empty() ? notKept : kept).push_back(std::move(c));
    }
    if (!kept.empty()) {
        err << "quorvane: " << ended << "these files have changes that were not saved, kept as recovery copies ("
            << FileCount(kept.size()) << "; the files themselves are as they were):\n";
    }
    for (const auto& c : kept) {
        err << "  " << vb::Utf8FromAnsi(c.file) << "\n    -> " << vb::Utf8FromAnsi(c.copy) << "\n";
        if (!c.readsOtherwise.empty()) {
            err << "    the copy holds each line with its own end, but " << c.readsOtherwise
                << " (compare it with diff, or copy from it what you need)\n";
        }
    }
    if (!notKept.empty()) {
        err << "quorvane: " << ended << "these files have changes that were not saved, and no copy of them could be "
            << "written (" << FileCount(notKept.size()) << "; " << kChangesLost << "):\n";
    }
    for (const auto& c : notKept) err << "  " << vb::Utf8FromAnsi(c.file) << "\n";
}

// The program was told to end from outside: the user hears what became of each changed file.  Every
// way out (SIGHUP, SIGTERM, a closed terminal, Ctrl-C in a script or at the prompt, which people press
// to stop sooner, not to throw work away) keeps each changed file's text, and what the code database
// windows hold unsaved, as a recovery copy.
void TellEnd(const IdeHost& ide, int number, bool interactive, std::ostream& err) {
    const std::string ended = std::string(EndedBy(number, interactive)) + "; ";
    KeepUnsavedFiles(ide, ended, err);
    KeepUnsavedWindowText(ended, err);
}

// Every end of a run that has started the IDE, whichever way it goes (a script's or the prompt's end,
// quit, SIGHUP, SIGTERM, a closed terminal, Ctrl-C): what the user has is kept here.  Told to end
// from outside, the user hears first what became of each changed file; then the IDE closes, and the
// add-ins store their state as they disconnect.  On a way out nobody answers any more, and no lock
// is waited for without end (fso::ExclusiveLock).
bool EndRun(IdeHost& ide, HostInteraction& interaction, AnswerSource& terminal, bool interactive,
            std::ostream& err) {
    const int ending = console::EndSignals::Requested();
    if (ending != 0 && !ide.Ended()) {
        TellEnd(ide, ending, interactive, err);
        // What the add-ins ask as they store their state gets the answer that changes nothing.
        interaction.SetTerminal(&terminal);
    }
    interaction.SetAnswerPlace("in the script, before its end (the IDE asks it as it closes)");
    return Report("end", err, [&] { ide.Shutdown(); });
}

int RunHost(const std::vector<std::string>& args, const SuiteInstaller& installer, const HostConsole& console) {
    std::ostream& err = console.err;
    HostOptions options;
    try {
        options = ParseHostOptions(args);
    } catch (const CommandError& e) {
        err << "quorvane: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        console.out << HostUsage();
        return 0;
    }
    if (options.version) {
        console.out << HostVersion();
        return 0;
    }
    if (options.scriptFile.empty() && !console.inputIsTerminal) options.scriptFile = "-";
    const bool interactive = options.scriptFile.empty();
    std::istringstream scriptFile;
    std::istream* script = &console.in;
    if (!interactive && options.scriptFile != "-") {
        std::string text;
        fso::FileProblem problem = fso::FileProblem::None;
        std::string why;
        if (!fso::ReadFile(options.scriptFile, text, &problem, true, nullptr, &why)) {
            err << "quorvane: cannot read the script \"" << options.scriptFile << "\": it "
                << fso::ProblemText(problem, why) << "\n";
            return 2;
        }
        scriptFile.str(std::move(text));
        script = &scriptFile;
    }
    if (!options.settingsFile.empty()) {
        if (const std::string problem = SettingsFileProblem(options.settingsFile); !problem.empty()) {
            err << "quorvane: the settings file \"" << options.settingsFile << "\" " << problem << "\n";
            return 2;
        }
        std::string made;
        if (const std::string problem = SettingsWriteProblem(options.settingsFile, made); !problem.empty()) {
            err << "quorvane: the settings file \"" << options.settingsFile << "\" cannot be written (" << problem
                << "): choose another with --settings\n";
            return 2;
        }
        if (!made.empty()) {
            err << "quorvane: the folder \"" << made << "\" of the settings file did not exist and was made\n";
        }
    }

    // SIGHUP and SIGTERM end the run at its next safe point, as a second Ctrl-C does at the prompt and
    // the first in a script, or outside the prompt (the IDE starting, or closing after "quit").
    const console::EndSignals endSignals(interactive ? console::EndSignals::Run::Prompt
                                                     : console::EndSignals::Run::Script);
    registry::SettingsFileScope settings(options.settingsFile);
    const forms::RenderDetailScope detail(options.detail ? forms::RenderDetail::Full : forms::RenderDetail::Plain);
    // The suite finds its code database in its own folder when no other is stored: here that is
    // the user's data folder, given a copy of the database shipped beside the program when the
    // suite first looks for it there (a run that stores another folder, or connects nothing that
    // uses one, leaves the data folder alone).
    AppPathScope appPath;
    const std::string shipped = fso::AppPath();
    if (const std::string own = codedb::UserCodeDatabaseFolder(); !own.empty()) fso::SetAppPath(own);
    fso::SetAppFileInstaller([shipped, &err](const std::string& name) {
        if (name != codedb::kFileName) return;
        std::string problem;
        if (codedb::PrepareUserCodeDatabase(shipped, problem).empty()) err << "quorvane: " << problem << "\n";
    });

    OutputRecorder output(console.out);
    // What the platform or the suite tells the user about their files is shown with the rest.
    vb::NoticeScope notices(
        [&](const std::string& text) { output.Stream() << vb::Utf8FromAnsi(console::AsWritten(text)) << "\n"; });
    // What of the user's could not be stored is an error of the run: a script that meets one fails.
    bool notStored = false;
    vb::FailureNoticeScope failures([&](const std::string& text) {
        output.Stream().flush();
        err << "quorvane: " << vb::Utf8FromAnsi(console::AsWritten(text)) << "\n";
        notStored = true;
    });
    // A problem with a file that the run went around is told with the failures, yet fails nothing.
    vb::ProblemNoticeScope problems([&](const std::string& text) {
        output.Stream().flush();
        err << "quorvane: " << vb::Utf8FromAnsi(console::AsWritten(text)) << "\n";
    });
    // A wait for another program is told where the user looks while nothing else happens.
    vb::WaitingNoticeScope waiting([&](const std::string& text) {
        output.Stream().flush();
        err << "quorvane: " << vb::Utf8FromAnsi(console::AsWritten(text)) << std::endl;
    });
    const ShellPolicy shell(interactive);
    HostInteraction interaction(output.Stream(), [shell](const forms::ShellExecuteRequest& request, std::ostream& o) {
        return shell.Execute(request, o);
    });
    TerminalAnswers plainTerminal(console.in, output.Stream(), console.keysFromTerminal);
    AnswerSource& terminal = console.lineEditor ? static_cast<AnswerSource&>(*console.lineEditor) : plainTerminal;
    if (interactive) interaction.SetTerminal(&terminal);
    forms::InteractionScope interactionScope(interaction);

    IdeHost ide(!interactive);
    // The copies earlier runs kept are told of on standard error, apart from what the run shows.
    const auto tellKept = [&](const std::string& line) {
        output.Stream().flush();
        err << (line.starts_with("  ") ? "" : "quorvane: ") << vb::Utf8FromAnsi(console::AsWritten(line)) << "\n";
    };
    ide.SetKeptCopiesSink(tellKept);
    for (const auto& line : RecoveryCopies::Tell("the settings file",
                                                 RecoveryCopies::OfSettings(registry::SettingsFilePath()))) {
        tellKept(line);
    }
    for (const auto& line : RecoveryCopies::Tell("projects never saved", RecoveryCopies::OfNoProject())) tellKept(line);
    for (const auto& line : RecoveryCopies::Tell("groups never saved", RecoveryCopies::OfNoGroup())) tellKept(line);
    CommandInterpreter interpreter(ide, interaction, output);
    const std::string name = options.scriptFile == "-" ? "<stdin>" : options.scriptFile;
    ide.Install(installer);
    KeepSuiteFiles(*ide.VBE()->VBProjects());
    bool answersOk = true;
    bool loadFailed = false;
    if (!interactive) {
        interaction.SetAnswerPlace("at the top of the script, before the first other command");
        answersOk = interpreter.RunScriptStart(*script, name, err);
    }
    // Even after a bad answer line the IDE starts and closes as it would after a failed command.
    bool ok = Report("start", err, [&] {
        for (const auto& p : options.projects) {
            ide.Open(p);
        }
        // Each file the projects name but that did not load, as the IDE reports them at load: the
        // IDE goes on with what did load, and the run fails as a whole (its script's status).
        std::istringstream notLoaded(vb::Utf8FromAnsi(RenderLoadErrors(ide.VBE())));
        for (std::string line; std::getline(notLoaded, line);) {
            output.Stream().flush();
            err << "quorvane: " << line << "\n";
            loadFailed = true;
        }
        const std::string loadErrors = ide.Start();
        if (!loadErrors.empty()) throw CommandError("an add-in did not connect:\n" + loadErrors);
    });
    NameKeptWindowText(err);

    ok = ok && answersOk;
    if (ok) {
        interaction.SetAnswerPlace("before the command");
        if (interactive) {
            // What the settings store keeps in memory (where the caret is) reaches its file about a
            // second later while the user sits at the prompt too, not only at the next command: the
            // prompt wakes up then, and for nothing else.
            const auto idle = []() -> long long {
                if (const std::int64_t due = registry::KeptSettingsDueInMs(); due != 0) return due;
                // Another program writing settings is left to it: the prompt never waits for a
                // lock, it tries again a second later.
                if (registry::SettingsLockedElsewhere()) return 1000;
                registry::FlushSettingsWhenDue();
                return registry::KeptSettingsDueInMs();
            };
            plainTerminal.SetIdle(idle);
            if (console.lineEditor) {
                console.lineEditor->SetCompleter(
                    [&interpreter](const std::string& before, const std::string& typed) {
                        return interpreter.Completions(before, typed);
                    });
                console.lineEditor->SetIdle(idle);
            }
            interpreter.RunInteractive(terminal, err);
            if (console.lineEditor) {
                console.lineEditor->SetCompleter(nullptr);
                console.lineEditor->SetIdle(nullptr);
            }
            plainTerminal.SetIdle(nullptr);
        } else {
            ok = interpreter.RunScript(*script, name, err, [&] {
                interaction.SetAnswerPlace("in the script, before its end (the --save at the end asks it)");
                if (options.save) {
                    return Report("save", err, [&] {
                        auto& ops = ide.Session().Operations();
                        const std::size_t changedBefore = ide.UnsavedFiles().size();
                        if (ops.SaveAll()) return;
                        throw CommandError(console::EndSignals::Requested() != 0
                                               ? ide.StoppedSave(changedBefore, ops.Refused(), ops.KeptFiles())
                                               : IdeHost::SaveFailure(ops));
                    });
                }
                return true;
            });
            if (!ide.Ended() && console::EndSignals::Requested() == 0) {
                ListUnsaved(ide, "these files have changes that were not saved",
                            std::string(kChangesLost) + "; \"save\" in the script, or --save, saves them", err);
                // Nothing saves them for the script (--save writes the projects): they are lost here.
                // Save in the window works only once the code database opens: then that is said first.
                const std::string unstorable = UnsavedWindowText::WhyNotStorable();
                if (ListUnsavedWindowText("these windows have changes that were not saved, and lose them now",
                                          (unstorable.empty() ? std::string()
                                                              : unstorable + "; once it can be opened, ") +
                                              "Save or Ctrl+S in the window, in the script",
                                          err))
                    ok = false;
            }
        }
    }
    const bool scriptRan = ok && !interactive && console::EndSignals::Requested() == 0;
    output.Stream().flush();
    if (ide.Started()) ok = EndRun(ide, interaction, terminal, interactive, err) && ok;
    // Every way out comes here (a script's end, quit, a terminal's end, a signal at its safe point):
    // the settings the store kept in memory are written; a failure is told as one and fails a script.
    registry::FlushSettings();
    // Questions asked as the IDE closes ("Store the copy made here?") take the script's answers too.
    if (scriptRan) ok = interpreter.AllAnswersUsed(name, err) && ok;
    output.Stream().flush();
    if ((notStored || loadFailed) && !interactive) ok = false;
    // Output that could not be written lost nothing else: the run went on to its end, and the status
    // tells that what it printed did not all arrive.
    const int ending = console::EndSignals::Requested();
    return console::StatusAfterOutput(ending != 0 ? 128 + ending : ok ? 0 : 1, "quorvane", console.out, err);
}

}  // namespace

int RunHostProgram(const std::vector<std::string>& args, const SuiteInstaller& installer, const HostConsole& console) {
    // Whatever escapes (a fault of ours, memory running out) ends the run with a message and a
    // status, never with an abort.
    try {
        return RunHost(args, installer, console);
    } catch (const std::exception& e) {
        console.err << "quorvane: internal error: " << vb::Utf8FromAnsi(e.what()) << "\n";
    } catch (...) {
        console.err << "quorvane: internal error\n";
    }
    return 3;
}

int RunHostProgram(const std::vector<std::string>& args, const SuiteInstaller& installer, std::istream& in,
                   std::ostream& out, std::ostream& err) {
    return RunHostProgram(args, installer, HostConsole{in, out, err});
}

}  // namespace host
