#pragma once
// The runtime's exception kinds. Platform accessors (checked arrays, checked references,
// typed record-set values) throw these, so the catch-all handlers of features can report
// a fault by its kind ("openapp Out Of Bounds") as the program has always done.
#include <stdexcept>

namespace platform {

class RuntimeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NilObjectException : public RuntimeException {
public:
    NilObjectException() : RuntimeException("Nil Object") {}
};

class OutOfBoundsException : public RuntimeException {
public:
    OutOfBoundsException() : RuntimeException("Out Of Bounds") {}
};

class TypeMismatchException : public RuntimeException {
public:
    TypeMismatchException() : RuntimeException("Type Mismatch") {}
};

class IllegalCastException : public RuntimeException {
public:
    IllegalCastException() : RuntimeException("Illegal Cast") {}
};

// A file path of a form the file layer cannot express (e.g. an empty or malformed path).
class UnsupportedFormatException : public RuntimeException {
public:
    UnsupportedFormatException() : RuntimeException("Unsupported Format") {}
};

// Dereferences a pointer-like object, raising the nil-object fault when it is null.
template <class P> auto &deref(const P &p)
{
    if (!p)
        throw NilObjectException();
    return *p;
}

} // namespace platform
