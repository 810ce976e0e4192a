// Tavrolin: a date and time, fixed when the object is created.
#pragma once

#include <memory>
#include <string>

class DatePrivate;

class Date {
  public:
    Date();
    ~Date();

    // In the system locale's short date and long time formats.
    std::string ShortDate() const;
    std::string LongTime() const;

  private:
    std::unique_ptr<DatePrivate> d;
};
