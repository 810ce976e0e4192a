// Tavrolin: the exceptions the program raises and the framework reports.
#pragma once

#include <exception>
#include <string>

class RuntimeException : public std::exception {
  public:
    explicit RuntimeException(std::string message = {}) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    virtual const char* ClassName() const noexcept { return "RuntimeException"; }

    std::string Message;
};

class NilObjectException : public RuntimeException {
  public:
    NilObjectException() : RuntimeException("an object was nil") {}
    const char* ClassName() const noexcept override { return "NilObjectException"; }
};

// Every call on an object goes through this test first: a nil object raises. The result is a
// reference of its own, never one to the argument, which may be a temporary.
template <class Pointer> Pointer NonNil(Pointer object) {
    if (!object)
        throw NilObjectException();
    return object;
}
