// Pixel art of the built-in pictures: one character per pixel.
#include "comp/TodoList/TodoImages.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"

#include <QImage>
#include <QString>

namespace {

QRgb paletteColor(char c)
{
    // Any character not listed, '.' among them, gives white, the colour the priority strip is
    // masked with. 'm' gives magenta.
    switch (c) {
    case 'r':
        return qRgb(0xFF, 0x00, 0x00);
    case 'k':
        return qRgb(0x00, 0x00, 0x00);
    case 'b':
        return qRgb(0x00, 0x00, 0xFF);
    case 'g':
        return qRgb(0x80, 0x80, 0x80);
    case 'y':
        return qRgb(0xFF, 0xFF, 0xC0);
    case 'm':
        return qRgb(0xFF, 0x00, 0xFF);
    default:
        return qRgb(0xFF, 0xFF, 0xFF);
    }
}

// W and H are the picture's size, and each row must hold at least W characters. H is taken from
// the array itself, so the row count and the height cannot differ.
template <int W, int H>
QImage art(const char* const (&rows)[H])
{
    // RGB32 has no alpha; transparency comes later from a colour.
    QImage image(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            image.setPixel(x, y, paletteColor(rows[y][x]));
    return image;
}

// Five 12 x 12 marks side by side.
const char* const PriorityArt[12] = {
    // 0: !!       1: !        2: -        3: v        4: vv
    "............"
    "............"
    "............"
    "............"
    "............",
    "...rr..rr..."
    ".....rr....."
    "............"
    ".....bb....."
    "..b....b....",
    "...rr..rr..."
    ".....rr....."
    "............"
    ".....bb....."
    "..b....b....",
    "...rr..rr..."
    ".....rr....."
    "............"
    ".....bb....."
    "..b....b....",
    "...rr..rr..."
    ".....rr....."
    "............"
    ".....bb....."
    "..b....b....",
    "...rr..rr..."
    ".....rr....."
    "...kkkkkk..."
    ".....bb....."
    "..b....b....",
    "...rr..rr..."
    ".....rr....."
    "...kkkkkk..."
    "..bbbbbbbb.."
    "bbbbbbbbbb..",
    "............"
    "............"
    "............"
    "...bbbbbb..."
    ".bbb..bbb...",
    "...rr..rr..."
    ".....rr....."
    "............"
    "....bbbb...."
    "..b....b....",
    "...rr..rr..."
    ".....rr....."
    "............"
    ".....bb....."
    "............",
    "............"
    "............"
    "............"
    "............"
    "............",
    "............"
    "............"
    "............"
    "............"
    "............",
};

const char* const FilledPadArt[16] = {
    "mmmmmmmmmmmmmmmm", "mmkgkgkgkgkgkmmm", "mkkkkkkkkkkkkkmm", "mkyyyyyyyyyyykmm",
    "mkybbbbbbbbbykmm", "mkyyyyyyyyyyykmm", "mkybbbbbbbbbykmm", "mkyyyyyyyyyyykmm",
    "mkybbbbbbbbbykmm", "mkyyyyyyyyyyykmm", "mkybbbbbbyyyykmm", "mkyyyyyyyyyyykmm",
    "mkyyyyyyyyyyykmm", "mkkkkkkkkkkkkkmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm",
};

const char* const EmptyPadArt[16] = {
    "mmmmmmmmmmmmmmmm", "mmkgkgkgkgkgkmmm", "mkkkkkkkkkkkkkmm", "mkmmmmmmmmmmmkmm",
    "mkmmmmmmmmmmmkmm", "mkmmmmmmmmmmmkmm", "mkmmmmmmmmmmmkmm", "mkmmmmmmmmmmmkmm",
    "mkmmmmmmmmmmmkmm", "mkmmmmmmmmmmmkmm", "mkmmmmmmmmmmmkmm", "mkmmmmmmmmmmmkmm",
    "mkmmmmmmmmmmmkmm", "mkkkkkkkkkkkkkmm", "mmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmm",
};

// The spin buttons' arrows, black on magenta; the empty last row keeps the bottom-left
// pixel magenta, so that it is the transparent colour.
const char* const SpinUpArt[5] = {"mmmkmmm", "mmkkkmm", "mkkkkkm", "kkkkkkk", "mmmmmmm"};
const char* const SpinDownArt[5] = {"kkkkkkk", "mkkkkkm", "mmkkkmm", "mmmkmmm", "mmmmmmm"};

TBitmap transparentBitmap(const QImage& image)
{
    // Shared by the pads and the arrows, which are drawn with magenta in the bottom-left pixel.
    TBitmap b;
    b.LoadFromImage(image);
    b.SetTransparent(true); // the bottom-left pixel's colour
    return b;
}

} // namespace

const TBitmap& TodoPriorityStrip()
{
    // A function-local static is built on the first call only, and C++ makes that first
    // construction happen once even with several threads.
    static const TBitmap strip = transparentBitmap(art<60, 12>(PriorityArt));
    return strip;
}

const TImageList& TodoPriorityImages()
{
    static const TImageList images = [] {
        // The 60 x 12 strip is cut into 12 x 12 images, 60 / 12 = 5, and white pixels become
        // transparent through the mask colour.
        TImageList list(12, 12);
        list.AddMasked(TodoPriorityStrip(), clWhite);
        return list;
    }();
    return images;
}

const TBitmap& TodoNotePadFilled()
{
    static const TBitmap pad = transparentBitmap(art<16, 16>(FilledPadArt));
    return pad;
}

const TBitmap& TodoNotePadEmpty()
{
    static const TBitmap pad = transparentBitmap(art<16, 16>(EmptyPadArt));
    return pad;
}

const TBitmap& TodoResourceGlyph(const QString& name)
{
    static const TBitmap up = transparentBitmap(art<7, 5>(SpinUpArt));
    static const TBitmap down = transparentBitmap(art<7, 5>(SpinDownArt));
    static const TBitmap none;
    // Names are compared ignoring case, so "spinupbtn" also finds the up arrow. Other names get a
    // static empty bitmap, so the returned reference stays valid.
    if (name.compare(QLatin1String("SPINUPBTN"), Qt::CaseInsensitive) == 0)
        return up;
    if (name.compare(QLatin1String("SPINDOWNBTN"), Qt::CaseInsensitive) == 0)
        return down;
    return none;
}
