#pragma once

#include "OwnerDrawnWidget.h"

#include <QImage>
#include <cstdint>

// An effect picture: shows an image inside a thin sunken edge, scaled to the widget (smoothly, so
// photographs and splash pictures stay clean). With KeepAspect the image keeps its shape and the rest is
// filled with BackColor. A click raises Click.
class FXImage : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool KeepAspect READ KeepAspect WRITE setKeepAspect)
    Q_PROPERTY(bool ShowEdge READ ShowEdge WRITE setShowEdge)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)

public:
    explicit FXImage(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // Loads the picture from a file; answers false (showing nothing) when it cannot be read.
    bool LoadPicture(const QString& path);

    bool KeepAspect() const { return keepAspect_; }
    void setKeepAspect(bool on);
    bool ShowEdge() const { return showEdge_; }
    void setShowEdge(bool on);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t colour);

signals:
    void Click();

protected:
    void render(QImage& buffer) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool keepAspect_ = false;
    bool showEdge_ = true;
    std::uint32_t backColor_ = 0;
};
