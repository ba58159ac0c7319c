/*
 * Holds a control's callable members in a plain list that is filled by the two add functions and
 * then searched from the front on every lookup. A caller turns a name into a number with idOfName
 * and passes that number to invoke, which picks the handler for the kind of call, checks the
 * argument count and runs it. Because the first match wins, a member added later under a name or
 * number already in use is never reached by it.
 */
#include "DispatchTable.h"

#include "ControlError.h"

using namespace comlite;

void DispatchTable::addMethod(const QString& name, DispId id, int required, int optional, Handler method) {
    Member member;
    member.name = name;
    member.id = id;
    member.isMethod = true;
    member.required = required;
    member.optional = optional;
    member.method = std::move(method);
    members_.append(std::move(member));
}

// The member keeps isMethod false and optional 0, so invoke takes its property branches and
// demands an exact argument count.
void DispatchTable::addProperty(const QString& name, DispId id, int indexCount, Handler getter,
                                Handler putter) {
    Member member;
    member.name = name;
    member.id = id;
    member.required = indexCount;
    member.getter = std::move(getter);
    member.putter = std::move(putter);
    members_.append(std::move(member));
}

HResult DispatchTable::idOfName(const QString& name, DispId* id) const {
    if (!id) return E_POINTER;
    for (const Member& member : members_) {
        if (member.name.compare(name, Qt::CaseInsensitive) == 0) {
            *id = member.id;
            return S_OK;
        }
    }
    *id = DISPID_UNKNOWN;
    // The caller's id has been overwritten with DISPID_UNKNOWN by now, so it never keeps a stale
    // number after a failed lookup.
    return DISP_E_UNKNOWNNAME;
}

QString DispatchTable::nameOf(DispId id) const {
    const Member* member = find(id);
    return member ? member->name : QString();
}

// The pointer refers into members_, so it holds only until the next member is added.
const DispatchTable::Member* DispatchTable::find(DispId id) const {
    for (const Member& member : members_)
        if (member.id == id) return &member;
    return nullptr;
}

HResult DispatchTable::invoke(DispId id, std::uint16_t kind, QVariantList& args, QVariant* result,
                              ExceptionInfo* error, const QString& source) const {
    const Member* member = find(id);
    if (!member) return DISP_E_MEMBERNOTFOUND;
    const int count = int(args.size());
    const Handler* handler = nullptr;
    if (member->isMethod) {
        if (!(kind & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
        // Optional arguments widen the range upwards: with required 1 and optional 2, counts 1 to
        // 3 pass. The handler receives the list as it came, without fillers for the ones left out.
        if (count < member->required || count > member->required + member->optional)
            return DISP_E_BADPARAMCOUNT;
        handler = &member->method;
    } else if (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        if (!member->putter) return DISP_E_MEMBERNOTFOUND;
        // A put carries the new value after the indexes, so a property with one index takes two
        // arguments here and one in a get. Puts are tested before gets, so a kind with both bits
        // set is a put.
        if (count != member->required + 1) return DISP_E_BADPARAMCOUNT;
        handler = &member->putter;
    } else if (kind & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) {
        // DISPATCH_METHOD counts as a get here, so a caller that cannot tell a property read from
        // a method call still reaches the getter.
        if (!member->getter) return DISP_E_MEMBERNOTFOUND;
        if (count != member->required) return DISP_E_BADPARAMCOUNT;
        handler = &member->getter;
    } else {
        return DISP_E_MEMBERNOTFOUND;
    }
    try {
        QVariant answer = (*handler)(args);
        // The result is optional; a null pointer drops the answer, though the handler has still
        // run. On failure the caller's result is left as it was.
        if (result) *result = std::move(answer);
        return S_OK;
    } catch (const ControlError& raised) {
        if (error) {
            error->number = raised.number();
            error->description = raised.description();
            // A handler that names no source reports the one passed in by the caller of invoke.
            error->source = raised.source().isEmpty() ? source : raised.source();
        }
        return DISP_E_EXCEPTION;
    } catch (...) {
        // Other exceptions stop here too, but carry no details, so the error structure is not
        // filled.
        return E_UNEXPECTED;
    }
}
