/*
 * Reads one table's design from SQLite's catalogue. Load finds the table without letter case, then
 * builds one FieldInfo per column in column order and marks a lone INTEGER primary key as the
 * counter. It then turns each created index into an IndexInfo of field ordinals. FieldOrdinal and
 * IndexOrdinal search those vectors with SameName.
 */
#include "platform/dao/TableSchema.h"

#include <algorithm>

#include "platform/dao/Connection.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Win1252.h"
#include "platform/vb/Ascii.h"

namespace dao {

bool SameName(const std::string& a, const std::string& b) {
    // Names are nearly always ASCII: compared at once, without converting both texts, since every
    // field looked up by name pays for this.
    const auto ascii = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    // std::equal over both ranges returns false when the lengths differ; "Name" and "NAME" match
    // here.
    if (ascii(a) && ascii(b)) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return vb::AsciiUpper(x) == vb::AsciiUpper(y); });
    }
    // Texts with Windows-1252 letters go through UTF-8, where CompareNoCase folds "é" to "É".
    return detail::CompareNoCase(detail::Win1252ToUtf8(a), detail::Win1252ToUtf8(b)) == 0;
}

std::string TableSchema::StoredIndexName(const std::string& table, const std::string& index) {
    // "Orders" and "Key" give "Orders.Key".
    return table + "." + index;
}

std::optional<TableSchema> TableSchema::Load(Connection& connection, const std::string& name) {
    TableSchema schema;
    {
        // The name matches without letter case, and schema.name takes the spelling stored in the
        // file, which every later lookup and each field's table use.
        Statement find(
            connection,
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE JET_NOCASE");
        find.Bind(1, Value(name));
        if (!find.Step()) return std::nullopt;
        schema.name = find.ColumnText(0);
    }
    {
        Statement cols(connection,
                       "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid");
        cols.Bind(1, Value(schema.name));
        int pkCount = 0;
        int pkOrdinal = -1;
        while (cols.Step()) {
            FieldInfo f = FieldInfo::FromDeclaredType(cols.ColumnText(0), cols.ColumnText(1));
            f.required = cols.ColumnInt(2) != 0;
            f.table = schema.name;
            if (cols.ColumnInt(3) != 0) {
                ++pkCount;
                // Keys of two columns, such as (INTEGER, TEXT), give pkCount 2, and then no field
                // is made the counter.
                if (SameName(cols.ColumnText(1), "INTEGER"))
                    pkOrdinal = static_cast<int>(schema.fields.size());
            }
            schema.fields.push_back(std::move(f));
        }
        // A lone INTEGER PRIMARY KEY is the row's own number: the counter the file assigns.
        if (pkCount == 1 && pkOrdinal >= 0) schema.fields[static_cast<std::size_t>(pkOrdinal)].counter = true;
    }
    std::vector<std::pair<std::string, bool>> stored;
    {
        // Origin 'c' keeps only indexes made by CREATE INDEX and leaves out those SQLite builds
        // for UNIQUE and PRIMARY KEY constraints.
        Statement list(connection,
                       "SELECT name, \"unique\" FROM pragma_index_list(?1) WHERE origin = 'c' ORDER BY name");
        list.Bind(1, Value(schema.name));
        while (list.Step()) stored.emplace_back(list.ColumnText(0), list.ColumnInt(1) != 0);
    }
    for (const auto& [storedName, unique] : stored) {
        IndexInfo index;
        index.unique = unique;
        const std::string prefix = schema.name + ".";
        // The table's prefix is compared without case: "orders.Key" on table "Orders" gives "Key",
        // and a name without the prefix is kept whole.
        index.name =
            storedName.size() > prefix.size() && SameName(storedName.substr(0, prefix.size()), prefix)
                ? storedName.substr(prefix.size())
                : storedName;
        Statement info(connection, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
        info.Bind(1, Value(storedName));
        bool usable = true;
        while (info.Step()) {
            const int ordinal = schema.FieldOrdinal(info.ColumnText(0));
            if (ordinal < 0) usable = false;  // an expression index: not one DAO can name
            index.fields.push_back(ordinal);
        }
        // An index is dropped whole when any key column has no field ordinal, or when it lists no
        // columns.
        if (usable && !index.fields.empty()) schema.indexes.push_back(std::move(index));
    }
    return schema;
}

int TableSchema::FieldOrdinal(const std::string& field) const {
    // The first match wins; an empty schema gives -1.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (SameName(fields[i].name, field)) return static_cast<int>(i);
    return -1;
}

int TableSchema::IndexOrdinal(const std::string& index) const {
    for (std::size_t i = 0; i < indexes.size(); ++i)
        if (SameName(indexes[i].name, index)) return static_cast<int>(i);
    return -1;
}

}  // namespace dao
