#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

#include "ComTypes.h"

// The members one control publishes for late binding: each has a name, a fixed number and the handlers
// for the ways it can be called. Handlers raise ControlError; invoke turns that into the error a caller
// receives, so no exception leaves the library.
class DispatchTable {
public:
    // Method arguments, or a property's index arguments followed (for a put) by the new value. Handlers
    // may write into the list to hand values back by reference.
    using Handler = std::function<QVariant(QVariantList& args)>;

    // A method with required arguments and up to optional more.
    void addMethod(const QString& name, comlite::DispId id, int required, int optional, Handler method);
    // A property with indexCount index arguments; a null getter or putter leaves that way of calling
    // unsupported. A put by reference (how pictures and fonts are set) and a plain put reach the same
    // putter.
    void addProperty(const QString& name, comlite::DispId id, int indexCount, Handler getter, Handler putter);

    comlite::HResult idOfName(const QString& name, comlite::DispId* id) const;
    // The member's name as published, or an empty text.
    QString nameOf(comlite::DispId id) const;
    comlite::HResult invoke(comlite::DispId id, std::uint16_t kind, QVariantList& args, QVariant* result,
                            comlite::ExceptionInfo* error, const QString& source) const;

private:
    struct Member {
        QString name;
        comlite::DispId id = 0;
        bool isMethod = false;
        int required = 0;
        int optional = 0;
        Handler method;
        Handler getter;
        Handler putter;
    };
    const Member* find(comlite::DispId id) const;

    QList<Member> members_;
};
