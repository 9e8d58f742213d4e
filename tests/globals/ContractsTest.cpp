// Every interface header stands on its own and stays abstract.
#include <gtest/gtest.h>

#include <type_traits>

#include "contracts/AgendaHost.h"
#include "contracts/CAgenda.h"
#include "contracts/CLarder.h"
#include "contracts/CLexicon.h"
#include "contracts/CMainCommandbar.h"
#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "contracts/DialogsScrivener.h"
#include "contracts/FInvisibleProcessor.h"
#include "contracts/SylvanHost.h"
#include "contracts/WorkbenchHost.h"

// Each static_assert is checked at compile time, so an interface that no longer has any pure
// virtual method stops the build instead of failing a run; SUCCEED only gives the test a recorded
// pass.
TEST(Contracts, InterfacesAreAbstract) {
    static_assert(std::is_abstract_v<contracts::CSylvan>);
    static_assert(std::is_abstract_v<contracts::CWorkbench>);
    static_assert(std::is_abstract_v<contracts::CAgenda>);
    static_assert(std::is_abstract_v<contracts::CLarder>);
    static_assert(std::is_abstract_v<contracts::CLexicon>);
    static_assert(std::is_abstract_v<contracts::CMainCommandbar>);
    static_assert(std::is_abstract_v<contracts::FInvisibleProcessor>);
    static_assert(std::is_abstract_v<contracts::DialogsScrivener>);
    // is_base_of also holds for an indirect base, so these checks pass as long as the frame type
    // is anywhere among the interface's bases.
    static_assert(std::is_base_of_v<contracts::ToolWindowFrame, contracts::CSylvan>);
    static_assert(std::is_base_of_v<contracts::WindowFrame, contracts::CLarder>);
    SUCCEED();
}
