// The RTF reader, writer and painter.
#include "platform/gfx/Rtf.h"

#include "platform/gfx/Canvas.h"

bool IsRtf(const QString& text)
{
    return text.startsWith(QLatin1String("{\\"));
}

std::unique_ptr<QTextDocument> ReadRtf(const QString& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setPlainText(rtf);
    return doc;
}

QString RtfToPlainText(const QString& rtf)
{
    return ReadRtf(rtf)->toPlainText();
}

QString WriteRtf(const QTextDocument& doc)
{
    return QLatin1String("{\\rtf1 ") + doc.toPlainText() + QLatin1Char('}');
}

int DrawRtf(TCanvas& canvas, const TRect& r, const QString& rtf)
{
    (void)canvas;
    (void)r;
    (void)rtf;
    return 0;
}
