#pragma once

#include <QString>
#include <cstdint>

// The vocabulary every interface of the component layer speaks: result codes, member numbers and the
// error a member hands back to its caller. Results are numbers, never exceptions, because a call crosses
// from one shared library into another and each side must be able to trust the other not to unwind
// through it.
namespace comlite {

using HResult = std::int32_t;
using DispId = std::int32_t;

constexpr HResult makeResult(std::uint32_t value) {
    return static_cast<HResult>(value);
}

constexpr HResult S_OK = 0;
constexpr HResult S_FALSE = 1;
constexpr HResult E_NOINTERFACE = makeResult(0x80004002u);
constexpr HResult E_POINTER = makeResult(0x80004003u);
constexpr HResult E_FAIL = makeResult(0x80004005u);
constexpr HResult E_UNEXPECTED = makeResult(0x8000FFFFu);
constexpr HResult E_INVALIDARG = makeResult(0x80070057u);
constexpr HResult CLASS_E_NOAGGREGATION = makeResult(0x80040110u);
constexpr HResult CLASS_E_CLASSNOTAVAILABLE = makeResult(0x80040111u);
constexpr HResult SELFREG_E_CLASS = makeResult(0x80040201u);
constexpr HResult DISP_E_MEMBERNOTFOUND = makeResult(0x80020003u);
constexpr HResult DISP_E_UNKNOWNNAME = makeResult(0x80020006u);
constexpr HResult DISP_E_EXCEPTION = makeResult(0x80020009u);
constexpr HResult DISP_E_BADPARAMCOUNT = makeResult(0x8002000Eu);
constexpr HResult CONNECT_E_NOCONNECTION = makeResult(0x80040200u);

inline bool succeeded(HResult result) {
    return result >= 0;
}

// How a member is called; a property read may be asked for as a method call too.
enum InvokeKind : std::uint16_t {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
    DISPATCH_PROPERTYPUTREF = 8,
};

constexpr DispId DISPID_UNKNOWN = -1;
constexpr DispId DISPID_VALUE = 0;
constexpr DispId DISPID_FONT = -512;
constexpr DispId DISPID_AMBIENT_FONT = -703;
constexpr DispId DISPID_AMBIENT_USERMODE = -709;

// The run-time error a member raised: its number as the caller's error handling sees it (380, 387, 9,
// ...), its text and where it came from.
struct ExceptionInfo {
    int number = 0;
    QString description;
    QString source;
    // The result code that carries a raised error number to the caller.
    HResult code() const { return makeResult(0x800A0000u | (std::uint32_t(number) & 0xFFFFu)); }
};

}  // namespace comlite
