/*
 * Keeps one process-wide table of factories keyed by class name. Register stores a factory under a
 * name, and Create looks that name up and calls its factory with the parent; an unknown name
 * throws Exception.
 */
#include "components/forms/ComponentRegistry.h"

#include "platform/Exception.h"

namespace trevalo {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(const QString& className, Factory factory) {
    factories_.emplace(className, std::move(factory));
}

QObject* ComponentRegistry::Create(const QString& className, QObject* parent) const {
    const auto factory = factories_.constFind(className);
    if (factory == factories_.cend())
        throw Exception(QStringLiteral("Class %1 not found").arg(className));
    return (*factory)(parent);
}

} // namespace trevalo
