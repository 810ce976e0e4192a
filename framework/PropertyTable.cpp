// Tavrolin: property tables.
#include "framework/PropertyTable.h"

#include "framework/RuntimeException.h"

void PropertyTarget::SetProperty(const std::string& name, const PropertyValue& value) {
    // insert_or_assign reports true only for a new name, so order_ keeps each name once, at the
    // place where it was first set; a later setting updates the value but not its place.
    if (values_.insert_or_assign(name, value).second)
        order_.push_back(name);
    // This runs after storing on every call, so ApplyProperty can read sibling properties already
    // up to date.
    ApplyProperty(name, value);
}

void PropertyTarget::ReapplyProperties() {
    // Indexes and copies rather than holding references: an ApplyProperty that calls SetProperty
    // may grow order_ or replace the stored value, and names it adds are still reached.
    for (size_t i = 0; i < order_.size(); ++i) {
        const std::string name = order_[i];
        const PropertyValue value = values_.at(name);
        ApplyProperty(name, value);
    }
}

const PropertyValue& PropertyTarget::PropertyOf(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end())
        throw RuntimeException("no property " + name);
    return found->second;
}

int32_t PropertyTarget::IntegerProperty(const std::string& name) const {
    // A missing property reads as 0, false, an empty string or a default Color; a stored value of
    // another type makes std::get throw std::bad_variant_access.
    return HasProperty(name) ? std::get<int32_t>(PropertyOf(name)) : 0;
}

bool PropertyTarget::BooleanProperty(const std::string& name) const {
    return HasProperty(name) && std::get<bool>(PropertyOf(name));
}

std::string PropertyTarget::StringProperty(const std::string& name) const {
    return HasProperty(name) ? std::get<std::string>(PropertyOf(name)) : std::string();
}

Color PropertyTarget::ColorProperty(const std::string& name) const {
    return HasProperty(name) ? std::get<Color>(PropertyOf(name)) : Color();
}

void _SetProperties(PropertyTarget& target, const PropertyTable& table) {
    for (const auto& property : table)
        target.SetProperty(property.Name, property.Value);
}
