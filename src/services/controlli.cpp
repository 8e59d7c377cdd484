/*
 * Keeps a side table of records keyed by object address, and gives captions, tool tips and tags
 * one interface over several Qt classes. Captions live in the Qt object itself, found by trying
 * casts in turn; tags live in the table. A tool tip is held twice: as written, in a dynamic
 * property, and as displayed, in Qt's own tool tip.
 */
#include "services/controlli.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QAbstractButton>
#include <QTextDocument>

#include "services/daticontrollo.h"

namespace {
QHash<const QObject *, DatiControllo> &datiControlli()
{
    static QHash<const QObject *, DatiControllo> d;
    return d;
}
}  // namespace

// The reference points into the hash, so use it at once: a later insert for another object may
// move the records.
DatiControllo &DatiDi(QObject *o)
{
    auto &d = datiControlli();
    auto i = d.find(o);
    if (i == d.end()) {
        i = d.insert(o, DatiControllo{});
        // Without this removal, a new object allocated at the same address would inherit the old
        // record.
        QObject::connect(o, &QObject::destroyed, qApp, [o] { datiControlli().remove(o); });
    }
    return *i;
}

const DatiControllo *DatiSeCi(const QObject *o)
{
    const auto &d = datiControlli();
    const auto i = d.constFind(o);
    return i == d.constEnd() ? nullptr : &*i;
}

void ImpostaCaption(QObject *o, const QString &testo)
{
    if (auto *l = qobject_cast<QLabel *>(o))
        l->setText(testo);
    else if (auto *b = qobject_cast<QAbstractButton *>(o))
        b->setText(testo);
    else if (auto *g = qobject_cast<QGroupBox *>(o))
        g->setTitle(testo);
    else if (auto *t = qobject_cast<QLineEdit *>(o))
        t->setText(testo);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setText(testo);
    else if (auto *m = qobject_cast<QMenu *>(o))
        m->setTitle(testo);
}

// Kinds that ImpostaCaption ignores give an empty string here.
QString Caption(const QObject *o)
{
    if (auto *l = qobject_cast<const QLabel *>(o))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(o))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(o))
        return g->title();
    if (auto *t = qobject_cast<const QLineEdit *>(o))
        return t->text();
    if (auto *a = qobject_cast<const QAction *>(o))
        return a->text();
    if (auto *m = qobject_cast<const QMenu *>(o))
        return m->title();
    return QString();
}

QString ToolTipInChiaro(const QString &testo)
{
    // For example "<b>" becomes "&lt;b&gt;" inside the paragraph, so the tags show as typed; pre
    // keeps blanks and line breaks.
    return Qt::mightBeRichText(testo) ? QStringLiteral("<p style='white-space:pre'>%1</p>").arg(testo.toHtmlEscaped())
                                      : testo;
}

void ImpostaToolTip(QObject *o, const QString &testo)
{
    // ToolTip reads this back, so callers never get the escaped form.
    o->setProperty("ToolTipText", testo);
    // Escaped so that the pupil sees exactly what the file says.
    const QString mostrato = ToolTipInChiaro(testo);
    if (auto *w = qobject_cast<QWidget *>(o))
        w->setToolTip(mostrato);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setToolTip(mostrato);
}

QString ToolTip(const QObject *o) { return o->property("ToolTipText").toString(); }

void ImpostaTag(QObject *o, const QString &tag) { DatiDi(o).tag = tag; }

QString Tag(const QObject *o)
{
    // Reading through DatiSeCi avoids creating a record for an object that has no tag.
    const DatiControllo *d = DatiSeCi(o);
    return d ? d->tag : QString();
}
