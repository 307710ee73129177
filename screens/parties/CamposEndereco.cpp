/*
 * Supplies a state list, a masked date box with its conversions to and from QVariant, and a city
 * selector. The selector holds one city in two widgets: picking in the combo writes the code, and
 * a typed code goes through definir, which looks up the entry. Both paths then emit alterada. The
 * cities must be loaded with carregar before definir can find one.
 */
#include "CamposEndereco.h"

#include <QDate>
#include <QHBoxLayout>
#include <QIntValidator>

namespace ortaga::forms {

QComboBox* novaListaUF(QWidget* pai) {
    auto* c = new QComboBox(pai);
    for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
        c->addItem(QLatin1String(uf), QLatin1String(uf));
    c->setCurrentIndex(-1);
    return c;
}

QLineEdit* novaData(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

void escreverData(QLineEdit* edit, const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
        edit->setText(valor.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    else
        edit->setText(valor.isNull() ? QString() : valor.toString());
}

QVariant lerData(const QLineEdit* edit) {
    const QString t = edit->text();
    // The mask keeps its slashes in the text even when nothing was typed, so an empty box reads
    // "//" and must be stripped before the test. A filled one is returned as text, not as a QDate.
    QString digitos = t;
    digitos.remove(QLatin1Char('/'));
    return digitos.trimmed().isEmpty() ? QVariant() : QVariant(t);
}

SeletorCidade::SeletorCidade(QWidget* pai) : QWidget(pai) {
    edtCodigo = new QLineEdit(this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigoCidade"));
    edtCodigo->setValidator(new QIntValidator(0, 9999999, edtCodigo));
    edtCodigo->setMaximumWidth(80);
    cbCidade = new QComboBox(this);
    cbCidade->setObjectName(QStringLiteral("cbCidade"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edtCodigo);
    h->addWidget(cbCidade, 1);
    connect(cbCidade, &QComboBox::activated, this, [this](int i) {
        if (i >= 0)
            edtCodigo->setText(QString::number(cbCidade->itemData(i).toInt()));
        emit alterada();
    });
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] {
        // Typing sets the modified flag and setText clears it, so leaving the box untouched emits
        // nothing.
        if (edtCodigo->isModified()) {
            edtCodigo->setModified(false);
            definir(codigo());
            emit alterada();
        }
    });
}

void SeletorCidade::carregar(const QList<CidadeIBGE>& cidades) {
    m_cidades = cidades;
    const QSignalBlocker b(cbCidade);
    cbCidade->clear();
    for (const CidadeIBGE& c : cidades)
        cbCidade->addItem(c.nome + QStringLiteral(" - ") + c.uf, c.codigo);
    cbCidade->setCurrentIndex(-1);
}

bool SeletorCidade::definir(const QVariant& codigo) {
    bool numero = false;
    const int n = codigo.toInt(&numero);
    edtCodigo->setText(numero ? QString::number(n) : QString());
    const QSignalBlocker b(cbCidade);
    // findData gives -1 for an unknown code: the number stays in the box, the combo goes blank and
    // the result is false.
    cbCidade->setCurrentIndex(numero && n > 0 ? cbCidade->findData(n) : -1);
    return cbCidade->currentIndex() >= 0;
}

int SeletorCidade::codigo() const {
    return edtCodigo->text().trimmed().toInt();
}

QString SeletorCidade::nome() const {
    const int i = cbCidade->currentIndex();
    return i >= 0 && i < m_cidades.size() ? m_cidades[i].nome : QString();
}

} // namespace ortaga::forms
