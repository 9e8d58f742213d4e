#pragma once
// The back and next navigation history of one project: 15 slots each, slot 0 the most recent.
// Each slot holds a member path with the line and column recorded with it.
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace globals {
class CGlobals;
}

namespace holdings {

class LoadedProject;

class HistItems {
public:
    static constexpr int kSlots = 15;

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> v) { oG_ = std::move(v); }

    // Slot accessors: an Index outside 0..14 reads "" or 0 and writes nothing.
    std::string HistBackItem(int Index) const;
    void SetHistBackItem(int Index, const std::string& v);
    std::string HistNextItem(int Index) const;
    void SetHistNextItem(int Index, const std::string& v);
    long HistBackItemLine(int Index) const;
    void SetHistBackItemLine(int Index, long v);
    long HistNextItemLine(int Index) const;
    void SetHistNextItemLine(int Index, long v);
    long HistBackItemColumn(int Index) const;
    void SetHistBackItemColumn(int Index, long v);
    long HistNextItemColumn(int Index) const;
    void SetHistNextItemColumn(int Index, long v);

    // Non-owning.
    std::shared_ptr<LoadedProject> Parent() const { return parent_.lock(); }
    void SetParent(const std::shared_ptr<LoadedProject>& v) { parent_ = v; }

    // Puts the place at the front when its member still exists; a listed key whose member is gone
    // is removed instead.
    void InsertHistBackItem(const std::string& sItem, long iLine, long iCol);
    // The same without the test that the member exists: for a project that has just left the IDE.
    void PushHistBackItem(const std::string& sItem, long iLine, long iCol);
    // Removes the first slot holding sItem; the later slots move up.
    void RemoveHistBackItem(const std::string& sItem);
    void InsertHistNextItem(const std::string& sItem, long iLine, long iCol);
    void RemoveHistNextItem(const std::string& sItem);
    // Drops every entry whose member no longer exists.
    void CleanupBackHistory();
    void CleanupNextHistory();
    // Empties all keys; lines and columns stay.
    void ClearBackHistory();
    void ClearNextHistory();

private:
    struct List {
        std::array<std::string, kSlots> key{};
        std::array<long, kSlots> line{};
        std::array<long, kSlots> column{};
    };

    bool Exists(const std::string& path) const;
    void Insert(List& list, const std::string& sItem, long iLine, long iCol, bool checked = true);
    static void Remove(List& list, const std::string& sItem);
    void Cleanup(List& list);
    static void Clear(List& list);

    std::shared_ptr<globals::CGlobals> oG_;
    std::weak_ptr<LoadedProject> parent_;
    List back_;
    List next_;
};

}  // namespace holdings
