#pragma once
// The classes the add-in core creates by ProgID: the state store, the code assistant, the menu and
// the tool-window components.  The program that runs the IDE fills it (RegisterComponents puts in
// what this library itself provides); a class that is not registered cannot be created, and the
// core then goes on without it, as it does with any component that fails to start.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/vb/Error.h"

namespace core {

class ComponentRegistry {
public:
    // Registering a ProgID again replaces its factory.  ProgIDs compare without letter case.
    template <class Interface>
    void Register(const std::string& progId, std::function<std::shared_ptr<Interface>()> factory) {
        entries_.insert_or_assign(Key(progId),
                                  Entry{typeid(Interface), [f = std::move(factory)]() -> std::shared_ptr<void> {
                                            return f();
                                        }});
    }

    bool Has(const std::string& progId) const { return entries_.count(Key(progId)) != 0; }

    // CreateObject: error 429 ("ActiveX component can't create object") when the ProgID is not
    // registered, is registered for another interface, or its factory made nothing.
    template <class Interface>
    std::shared_ptr<Interface> Create(const std::string& progId) const {
        const auto it = entries_.find(Key(progId));
        if (it == entries_.end() || it->second.type != std::type_index(typeid(Interface))) {
            throw vb::Error(kErrCantCreateObject);
        }
        auto made = std::static_pointer_cast<Interface>(it->second.factory());
        if (!made) throw vb::Error(kErrCantCreateObject);
        return made;
    }

    static constexpr long kErrCantCreateObject = 429;

private:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> factory;
    };
    static std::string Key(const std::string& progId);
    std::map<std::string, Entry> entries_;
};

}  // namespace core
