#pragma once

#include <QObject>

namespace vexkor {

// What the tool windows hear about the document, so none of them keeps a vehicle index or
// a copy of values that a load or another window has made stale.
class DocumentEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A handling file was loaded: every vehicle index from before is void.
    void documentReplaced();
    // A value of the vehicle table was stored, by any window.
    void valueChanged(int vehicle, int column);
    // A save wrote the values as they are: the change list starts again from here.
    void documentSaved();
};

} // namespace vexkor
