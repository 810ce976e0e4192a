// Tavrolin: property tables, ordered (name, typed value) pairs applied one after the other.
#pragma once

#include "framework/Color.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

using PropertyValue = std::variant<int32_t, bool, std::string, Color>;

struct Property {
    std::string Name;
    PropertyValue Value;
};

using PropertyTable = std::vector<Property>;

// Anything a property table can be applied to: a window or a control. It remembers the last
// value of every property set, so that what was laid out can be read back.
class PropertyTarget {
  public:
    virtual ~PropertyTarget() = default;

    void SetProperty(const std::string& name, const PropertyValue& value);
    bool HasProperty(const std::string& name) const { return values_.count(name) != 0; }
    const PropertyValue& PropertyOf(const std::string& name) const;
    int32_t IntegerProperty(const std::string& name) const;
    bool BooleanProperty(const std::string& name) const;
    std::string StringProperty(const std::string& name) const;
    Color ColorProperty(const std::string& name) const;

  protected:
    // Makes a property take effect; called after the value has been stored.
    virtual void ApplyProperty(const std::string& name, const PropertyValue& value) = 0;
    // Applies every stored property again, in the order each was first set: for widgets built
    // after the properties were set, so that they show the state the object already holds.
    void ReapplyProperties();

  private:
    std::map<std::string, PropertyValue> values_;
    std::vector<std::string> order_; // the names, in the order they were first set
};

// Sets every property of the table on the target, in the table's order.
void _SetProperties(PropertyTarget& target, const PropertyTable& table);
