/*
 * Keeps two maps of factories keyed by NameKey of the ProgID, one for user documents and one for
 * add-in connection classes. Registering stores or replaces an entry; creating goes through one
 * shared lookup that turns a missing key, an empty factory or a null result into the same
 * can't-create-object error.
 */
#include "platform/vbide/ide/ClassRegistry.h"

#include "platform/vb/Error.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {
namespace {

// Both Create methods share this lookup, and its return type follows the factory's result, so each
// map yields its own pointer type.
template <class Map>
auto Make(const Map& map, const std::string& progId) {
    const auto it = map.find(NameKey(progId));
    if (it == map.end() || !it->second) {
        throw vb::Error(kErrCantCreateObject, "ActiveX component can't create object: '" + progId + "'");
    }
    auto made = it->second();
    if (!made) throw vb::Error(kErrCantCreateObject, "ActiveX component can't create object: '" + progId + "'");
    return made;
}

}  // namespace

void ClassRegistry::RegisterDocument(const std::string& progId, DocumentFactory factory) {
    documents_[NameKey(progId)] = std::move(factory);
}

void ClassRegistry::RegisterAddIn(const std::string& progId, AddInFactory factory) {
    addIns_[NameKey(progId)] = std::move(factory);
}

bool ClassRegistry::HasDocument(const std::string& progId) const {
    return documents_.count(NameKey(progId)) != 0;
}

bool ClassRegistry::HasAddIn(const std::string& progId) const {
    return addIns_.count(NameKey(progId)) != 0;
}

forms::UserDocumentPtr ClassRegistry::CreateDocument(const std::string& progId) const {
    return Make(documents_, progId);
}

IDTExtensibilityPtr ClassRegistry::CreateAddIn(const std::string& progId) const {
    return Make(addIns_, progId);
}

}  // namespace vbide
