/*
 * Looks up a product's list price on each change of one text field and shows its code, description
 * and price below. The constructor ties the field to EdtProdutoChange, which trims the text,
 * queries the product search for the session's company and fills the two labels or blanks them.
 * The search service is held by reference, so it must outlive the window.
 */
#include "uBuscaPreco.h"

#include "PesquisaProdutos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace ortaga;

TFrmBuscaPreco::TFrmBuscaPreco(ortaga::Contexto& contexto, catalogo::PesquisaProdutos& produtos,
                               const QString& prefixoBalanca, QWidget* parent)
    : TfrmDefault(contexto, parent), m_produtos(produtos), m_prefixo(prefixoBalanca) {
    setObjectName(QStringLiteral("FrmBuscaPreco"));
    setWindowTitle(QStringLiteral("Busca Preço"));
    auto* grupo = new QGroupBox(QStringLiteral("Passe o Código de Barras,  Descrição ou Referência"), this);
    EdtProduto = new QLineEdit(grupo);
    EdtProduto->setObjectName(QStringLiteral("EdtProduto"));
    (new QVBoxLayout(grupo))->addWidget(EdtProduto);
    lblCodigo = new QLabel(this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    LblPreco = new QLabel(this);
    LblPreco->setObjectName(QStringLiteral("LblPreco"));
    QFont grande = LblPreco->font();
    grande.setPointSize(grande.pointSize() * 2);
    grande.setBold(true);
    LblPreco->setFont(grande);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addWidget(lblCodigo);
    l->addWidget(LblPreco);
    connect(EdtProduto, &QLineEdit::textChanged, this, [this] { EdtProdutoChange(); });
    LimpaCampos();
}

void TFrmBuscaPreco::LimpaCampos() {
    lblCodigo->clear();
    LblPreco->clear();
}

// Only the first character of the prefix decides whether the text counts as a scale label. With
// prefix "2", "2001234005678" is searched as "200123"; with an empty prefix the whole text is
// always used.
void TFrmBuscaPreco::EdtProdutoChange() {
    const QString t = EdtProduto->text().trimmed();
    if (t.isEmpty()) {
        LimpaCampos();
        return;
    }
    // A scale label is looked up by its first six characters.
    const QString texto = !m_prefixo.isEmpty() && t.startsWith(m_prefixo.left(1)) ? t.left(6) : t;
    const std::optional<catalogo::PrecoConsultado> p = m_produtos.consultaPreco(sessao().empresa, texto);
    // A miss clears the labels, so the previous product's price does not stay beside the new text.
    if (!p) {
        LimpaCampos();
        return;
    }
    lblCodigo->setText(QString::number(p->codigo) + QStringLiteral(" - ") + p->descricao);
    LblPreco->setText(QStringLiteral("R$ ") + p->precoVenda.toBrazilian(2));
}
