#pragma once
// Jet's SQL forms in SQLite's terms: "DELETE * FROM" -> "DELETE FROM", [name] -> "name",
// "text" -> 'text' (double quotes delimit strings in Jet), True/False -> 1/0.  Everything else
// passes unchanged.  Input and output are Windows-1252.
#include <string>

namespace dao::detail {

std::string TranslateJetSql(const std::string& sql);

// Whether the statement starts with SELECT (a query, not an action).
bool IsSelect(const std::string& sql);

}  // namespace dao::detail
