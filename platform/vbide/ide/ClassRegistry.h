#pragma once
// The classes the IDE can create by ProgID: the user documents that tool windows host and the
// connection classes of add-ins.  The program that runs the IDE registers them; the IDE only
// creates.  ProgIDs compare without letter case.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/forms/UserDocument.h"
#include "platform/vbide/model/IDTExtensibility.h"

namespace vbide {

class ClassRegistry {
public:
    using DocumentFactory = std::function<forms::UserDocumentPtr()>;
    using AddInFactory = std::function<IDTExtensibilityPtr()>;

    // Registering a ProgID again replaces its factory.
    void RegisterDocument(const std::string& progId, DocumentFactory factory);
    void RegisterAddIn(const std::string& progId, AddInFactory factory);
    bool HasDocument(const std::string& progId) const;
    bool HasAddIn(const std::string& progId) const;

    // Error 429 when nothing is registered under the ProgID or the factory made nothing.
    forms::UserDocumentPtr CreateDocument(const std::string& progId) const;
    IDTExtensibilityPtr CreateAddIn(const std::string& progId) const;

private:
    std::map<std::string, DocumentFactory> documents_;  // key: lower-case ProgID
    std::map<std::string, AddInFactory> addIns_;
};

}  // namespace vbide
