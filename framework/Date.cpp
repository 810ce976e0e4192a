// Tavrolin: a date and time, fixed when the object is created.
#include "framework/Date.h"

#include <QDateTime>
#include <QLocale>

class DatePrivate {
  public:
    QDateTime moment = QDateTime::currentDateTime();
};

Date::Date() : d(std::make_unique<DatePrivate>()) {}

Date::~Date() = default;

std::string Date::ShortDate() const {
    return QLocale::system().toString(d->moment.date(), QLocale::ShortFormat).toStdString();
}

std::string Date::LongTime() const {
    return QLocale::system().toString(d->moment.time(), QLocale::LongFormat).toStdString();
}
