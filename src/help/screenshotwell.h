#pragma once
// A picture well of the bug report: takes one dropped picture (picture data or a picture
// file), shows it squeezed to the well's size and keeps the full-size picture as the Base64
// text of a JPEG (quality 90, lines of 72 characters separated by CR) for the submission.
// A drop that yields no picture leaves the previous picture and text in place.
#include "platform/ui/Canvas.h"

class QMimeData;

class screenshotwell : public platform::Canvas {
    Q_OBJECT
public:
    explicit screenshotwell(QWidget *parent = nullptr);

    // The picture of the latest drop (null after a drop that yielded none).
    QImage bugreppic;
    // The full-size JPEG of the latest successful drop as Base64 text; empty before one.
    QString picasbase64;

    // Takes the first item of a drop. False when the item was ignored or held no picture.
    bool takeDrop(const QMimeData &data);
    // Shows `picture` and keeps its JPEG text; false (nothing changes) for a null picture.
    bool takePicture(const QImage &picture);

    static QString jpegBase64(const QImage &picture);
    static bool isAcceptedFile(const QString &path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    // A well shows its sunken frame over its picture, so that an empty one can be seen.
    void paintEvent(QPaintEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static bool carriesPicture(const QMimeData &data);
};
