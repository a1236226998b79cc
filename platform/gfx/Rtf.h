// Rich text in RTF, read into a QTextDocument, written back from one, turned into plain text
// and drawn on a canvas. Planner item texts that begin with "{\" are RTF as common word
// processors and rich edit controls write it; Qt reads none of it, so this is our own.
//
// The reader takes the subset such texts carry: groups with their character state, \par,
// \line, \tab, \b, \i, \ul/\ulnone, \strike, \plain, \pard, \ql/\qc/\qr/\qj, \fs (half
// points), the font table with \fN, the colour table with \cfN and \highlightN/\cbN, \uN
// with \ucN fallback skipping, \'hh in Windows-1252 (whatever \ansicpg says), the escapes
// \\ \{ \} \~ \_ and \-. Ignorable destinations ({\* ...}) and the destinations that hold
// no text (\info, \stylesheet, \pict, \header, \footer, ...) are skipped, as is every
// control word it does not know. Input is outside data: any text gives a document, never an
// exception; unbalanced braces, absurd parameters and deep nesting are tolerated, and text
// after the outermost group has closed is ignored.
#pragma once

#include "platform/core/Rect.h"

#include <QString>
#include <QTextDocument>
#include <memory>

class TCanvas;

// Whether the text is rich text: it begins with "{\" exactly. Leading blanks do not count,
// so a plain text that only happens to contain an RTF fragment further on stays plain.
bool IsRtf(const QString& text);

// The document the RTF describes; what is malformed is skipped, the rest kept. A trailing
// \par ends the last paragraph rather than opening an empty one. Runs carry the font's
// stored family name first (the mapped installed family follows it as a fallback), the size
// in points, the styles, the foreground colour and the highlight as background; "auto"
// colours are left unset, as is the size of text without \fs (the document's default font
// then gives it: 12 points, as RTF has it). Never throws.
std::unique_ptr<QTextDocument> ReadRtf(const QString& rtf);

// The text of the RTF, paragraphs and line breaks as "\n", tabs kept: for hints and balloons.
QString RtfToPlainText(const QString& rtf);

// The document as RTF (Windows-1252 with \uN escapes for the rest): text, bold, italic,
// underline, strike-out, size, family, colour, highlight, paragraph alignment, paragraphs,
// line breaks and tabs, so that ReadRtf gives the same back. Each paragraph ends in \par.
QString WriteRtf(const QTextDocument& doc);

// Draws the RTF into r, wrapped to r's width and clipped to r, without antialiasing of
// shapes; text without a colour of its own takes the canvas font's colour, and text without
// a font of its own the canvas font (family and size). Returns the height the whole text needed,
// which may exceed r's.
int DrawRtf(TCanvas& canvas, const TRect& r, const QString& rtf);
