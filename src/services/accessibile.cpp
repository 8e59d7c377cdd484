#include "services/accessibile.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

#include "services/daticontrollo.h"

// Replaces %1 to %9 in a single pass: "%1 di %2" with "3" and "10" becomes "3 di 10". A marker
// without a value stays as written, "%12" is %1 followed by a 2, and a percent sign inside an
// inserted value is not expanded.
QString RiempiModello(const QString &modello, const QStringList &valori)
{
    if (valori.isEmpty() || !modello.contains(QLatin1Char('%')))
        return modello;   // shared, not copied: a hundred squares say the same
    QString testo;
    testo.reserve(modello.size() + 16);
    for (qsizetype i = 0; i < modello.size(); ++i) {
        const QChar c = modello.at(i);
        if (c == QLatin1Char('%') && i + 1 < modello.size()) {
            // digitValue is -1 for a character that is not a digit, so the range test also leaves
            // a plain percent sign alone.
            const int n = modello.at(i + 1).digitValue();
            if (n >= 1 && n <= valori.size()) {
                testo += valori.at(n - 1);
                ++i;
                continue;
            }
        }
        testo += c;
    }
    return testo;
}

namespace {

// A picture the program draws itself, for which Qt has no interface of its own:
// not a button, a label, a box or a menu, which speak for themselves.
bool Disegno(const QObject *o)
{
    // The widget test comes first and also covers FabbricaDisegni, which casts the object to
    // QWidget without checking again.
    return o->isWidgetType() && !qobject_cast<const QAbstractButton *>(o) && !qobject_cast<const QLabel *>(o) &&
           !qobject_cast<const QLineEdit *>(o) && !qobject_cast<const QMenu *>(o) &&
           !qobject_cast<const QGroupBox *>(o);
}

// A description the picture has not filled in yet, or only in part, says
// nothing: a screen reader would read out its "%1".
QString DescrizioneDi(const DatiControllo &d)
{
    static const QRegularExpression segnaposto(QStringLiteral("%[1-9]"));
    const QString testo = RiempiModello(d.modelloDescrizione.value_or(QString()), d.valoriDescrizione);
    return testo.contains(segnaposto) ? QString() : testo;
}

// A picture's interface, made only when a screen reader (or a test) asks for it,
// with the texts kept beside the control. Qt's own setters would make one for
// every square as soon as its name is set.
class InterfacciaDisegno : public QAccessibleWidget {
public:
    // The role is settled when the interface is made: a picture with direct child widgets is a
    // group, one without is a graphic.
    explicit InterfacciaDisegno(QWidget *w)
        : QAccessibleWidget(w, w->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly) ? QAccessible::Grouping
                                                                                               : QAccessible::Graphic)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (const DatiControllo *d = DatiSeCi(widget())) {
            if (t == QAccessible::Name && d->nomeAccessibile)
                return *d->nomeAccessibile;
            if (t == QAccessible::Description && d->modelloDescrizione)
                return DescrizioneDi(*d);
        }
        // Reached when nothing was stored for the requested text, and for kinds of text other than
        // name and description.
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *FabbricaDisegni(const QString &, QObject *o)
{
    const DatiControllo *d = o && Disegno(o) ? DatiSeCi(o) : nullptr;
    // A null result lets Qt go on to its other factories, so a widget with no stored texts keeps
    // its usual interface.
    if (!d || (!d->nomeAccessibile && !d->modelloDescrizione))
        return nullptr;
    return new InterfacciaDisegno(static_cast<QWidget *>(o));
}

void Notifica(QWidget *w, QAccessible::Event tipo)
{
    // With accessibility inactive the event is dropped, but nothing is lost: the text is already
    // stored and will be read on request.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent e(w, tipo);
    QAccessible::updateAccessibility(&e);
}

void InstallaFabbrica()
{
    // The static's initialiser runs once, so the factory is registered a single time however many
    // controls are described.
    static const bool installata = [] {
        QAccessible::installFactory(FabbricaDisegni);
        return true;
    }();
    Q_UNUSED(installata);
}

void RiempiDescrizione(QWidget *w, const DatiControllo &d)
{
    // A drawn picture needs only the event, because its interface composes the description when
    // asked. Other controls need the finished text written into them.
    if (Disegno(w)) {
        Notifica(w, QAccessible::DescriptionChanged);
        return;
    }
    const QString testo = DescrizioneDi(d);
    if (w->accessibleDescription() != testo)
        w->setAccessibleDescription(testo);
}

}  // namespace

void ImpostaNomeAccessibile(QWidget *w, const QString &nome)
{
    if (!Disegno(w)) {
        w->setAccessibleName(nome);
        return;
    }
    InstallaFabbrica();
    DatiControllo &d = DatiDi(w);
    // A name never set differs even from an empty one, so a first empty name is still stored and
    // announced; repeating the same name does nothing.
    if (d.nomeAccessibile == nome)
        return;
    d.nomeAccessibile = nome;
    Notifica(w, QAccessible::NameChanged);
}

QString NomeAccessibile(const QWidget *w)
{
    if (!Disegno(w))
        return w->accessibleName();
    const DatiControllo *d = DatiSeCi(w);
    return d && d->nomeAccessibile ? *d->nomeAccessibile : w->accessibleName();
}

void ImpostaDescrizioneAccessibile(QWidget *w, const QString &modello)
{
    InstallaFabbrica();
    DatiControllo &d = DatiDi(w);
    d.modelloDescrizione = modello;
    // Uses whatever values are already stored, so the template can be changed without passing them
    // again.
    RiempiDescrizione(w, d);
}

void ImpostaAccessibile(QWidget *w, const QString &nome, const QString &modello)
{
    ImpostaNomeAccessibile(w, nome);
    ImpostaDescrizioneAccessibile(w, modello);
}

QString ModelloDescrizioneAccessibile(const QWidget *w)
{
    const DatiControllo *d = DatiSeCi(w);
    // Returns the template with its markers still in place, not the filled text.
    return d && d->modelloDescrizione ? *d->modelloDescrizione : w->accessibleDescription();
}

void DescriviAccessibile(QWidget *w, const QStringList &valori)
{
    DatiControllo &d = DatiDi(w);
    // On first use the present description becomes the template. It must be saved before
    // RiempiDescrizione overwrites it, or the markers would be gone when the next values arrive.
    if (!d.modelloDescrizione)
        d.modelloDescrizione = w->accessibleDescription();
    // Unchanged values end here, which spares the rebuilding and a needless announcement.
    if (d.valoriDescrizione == valori)
        return;
    d.valoriDescrizione = valori;
    RiempiDescrizione(w, d);
}
