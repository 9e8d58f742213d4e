#pragma once
// The core's processor window as other components reach it through oG->InvisibleProcessor(): the
// autosave settings the options dialog writes, the common dialog used for help, and the main timer
// the code assistant switches off while its history dialog is open.
#include <memory>

namespace globals {
class CGlobals;
}
namespace forms {
class Timer;
class CommonDialog;
}  // namespace forms

namespace contracts {

class FInvisibleProcessor {
public:
    virtual ~FInvisibleProcessor() = default;
    virtual std::shared_ptr<globals::CGlobals> oG() const = 0;
    virtual void SetoG(std::shared_ptr<globals::CGlobals> value) = 0;
    virtual bool fAutoSave() const = 0;
    virtual void SetfAutoSave(bool value) = 0;
    virtual bool fAskForConfirmation() const = 0;
    virtual void SetfAskForConfirmation(bool value) = 0;
    virtual short iAutoSaveInterval() const = 0;
    virtual void SetiAutoSaveInterval(short value) = 0;
    virtual short iMinutes() const = 0;
    virtual void SetiMinutes(short value) = 0;
    // Prepares the window after it is loaded (settings, hooks, timers).
    virtual void FormLoadHelper() = 0;
    virtual std::shared_ptr<forms::Timer> tmrMain() const = 0;
    virtual std::shared_ptr<forms::CommonDialog> CommonDialog1() const = 0;
};

}  // namespace contracts
