/*
 * Binds edit controls to the columns of a row through a pair of closures per control, one showing
 * a value and one reading it back. The binding methods append to one list; `escrever` and `ler`
 * walk it in that order. `escrever` also keeps the row it showed, because a list with no item
 * selected may need the old value when read. The closures hold plain pointers, so the controls
 * must outlive any call to either method.
 */
#include "CamposTela.h"

#include "Currency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using ortaga::Currency;

namespace {

QString textoDe(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

void CamposTela::texto(QLineEdit* edit, const QString& coluna) {
    m_vinculos << Vinculo{coluna.toUpper(), edit, [edit](const QVariant& v) { edit->setText(textoDe(v)); },
                          [edit](const QVariant&) -> QVariant { return edit->text(); }};
}

void CamposTela::numero(QLineEdit* edit, const QString& coluna, int casas) {
    m_vinculos << Vinculo{coluna.toUpper(), edit,
                          [edit, casas](const QVariant& v) {
                              // Text that doesn't parse as a number is shown as it came, so
                              // reading the edit returns it instead of a blank.
                              const auto n = Currency::parse(textoDe(v));
                              edit->setText(n ? n->toBrazilian(casas) : textoDe(v));
                          },
                          [edit](const QVariant&) -> QVariant { return edit->text(); }};
}

void CamposTela::marca(QCheckBox* caixa, const QString& coluna) {
    // Any value but "S" (spaces around it ignored) shows unchecked, so a stored "s" reads back as
    // "N".
    m_vinculos << Vinculo{
        coluna.toUpper(), caixa,
        [caixa](const QVariant& v) { caixa->setChecked(textoDe(v).trimmed() == QLatin1String("S")); },
        [caixa](const QVariant&) -> QVariant {
            return caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        }};
}

void CamposTela::lista(QComboBox* lista, const QString& coluna) {
    m_vinculos << Vinculo{coluna.toUpper(), lista,
                          [lista](const QVariant& v) {
                              // Null is tested first because as text it is empty, which could
                              // match an item whose data is empty. Trimming lets a padded "A  "
                              // find the item "A".
                              lista->setCurrentIndex(v.isNull() ? -1 : lista->findData(textoDe(v).trimmed()));
                          },
                          [lista](const QVariant& mostrado) -> QVariant {
                              // In a list that isn't editable, a stored code with no matching
                              // item, say "X", gives index -1 and `mostrado` returns that "X", so
                              // saving doesn't erase it.
                              if (lista->currentIndex() < 0)
                                  return lista->isEditable() ? QVariant(lista->currentText()) : mostrado;
                              return lista->currentData();
                          }};
}

void CamposTela::escrever(const ortaga::Registro& linha) {
    m_mostrado = linha;
    for (const Vinculo& v : m_vinculos)
        v.escrever(linha.valor(v.coluna));
}

void CamposTela::ler(ortaga::Registro& linha) const {
    for (const Vinculo& v : m_vinculos)
        linha.definir(v.coluna, v.ler(m_mostrado.valor(v.coluna)));
}

QWidget* CamposTela::editor(const QString& coluna) const {
    for (const Vinculo& v : m_vinculos)
        if (v.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return v.editor;
    return nullptr;
}

QWidget* CamposTela::primeiro() const {
    return m_vinculos.isEmpty() ? nullptr : m_vinculos.first().editor;
}
