/*
 * Gives the program's icon from picture resources at fixed sides. For a requested size, the engine
 * picks the smallest side whose area covers it. It loads that picture once, keeps it, and shrinks
 * it to fit the request with its aspect ratio; it never enlarges.
 */
#include "tracker/program/ProgramIcon.h"

#include "platform/ImageFile.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <cstddef>

namespace trevalo {

namespace {

// Kept in rising order, because Best takes the first side that covers.
constexpr std::array kSides{16, 22, 24, 32, 48, 64, 128, 256};

class ProgramIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : kSides)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = kSides[Best(size)];
        return Fitted(QSize(side, side), size);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const std::size_t best = Best(size);
        // A reference into the cache, so each side's file is read at most once per engine.
        QPixmap& picture = pictures_[best];
        if (picture.isNull())
            picture = QPixmap::fromImage(
                ReadImageFile(QStringLiteral(":/tracker/icon/trevalo-%1.png").arg(kSides[best])));
        const QSize fitted = Fitted(picture.size(), size);
        return fitted == picture.size()
                   ? picture
                   : picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // At the density of what it is painted on, so that a dense screen gets a sharp picture.
        const qreal ratio = painter->device()->devicePixelRatio();
        // A 32 by 32 rect on a device of ratio 2 asks for 64 by 64 and gets the 64 picture.
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    /// The smallest picture that covers \p size, or the largest when none does.
    static std::size_t Best(const QSize& size) {
        for (std::size_t i = 0; i < kSides.size(); ++i) {
            // Areas are compared here. For 20 by 30, area 600, the sides 16, 22 and 24 fall short,
            // so 32 is taken and then fitted to 20 by 20.
            if (kSides[i] * kSides[i] >= size.width() * size.height())
                return i;
        }
        return kSides.size() - 1;
    }

    static QSize Fitted(const QSize& picture, const QSize& size) {
        return picture.width() > size.width() || picture.height() > size.height()
                   ? picture.scaled(size, Qt::KeepAspectRatio)
                   : picture;
    }

    std::array<QPixmap, kSides.size()> pictures_;
};

} // namespace

QIcon ProgramIcon() {
    return QIcon(new ProgramIconEngine);
}

} // namespace trevalo
