/*
 * Takes barcodes one after another and passes each to the removal function given by the caller,
 * which owns the sale; the window itself only reads the field and shows the outcome.
 */
#include "uRemoveProduto.h"

#include "CaixasMensagem.h"
#include "Erro.h"
#include "Mensagens.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace ortaga;

TFrmRemoveProduto::TFrmRemoveProduto(ortaga::Contexto& contexto, std::function<bool(const QString&)> excluir,
                                     QWidget* parent)
    : TfrmDefault(contexto, parent), m_excluir(std::move(excluir)) {
    setObjectName(QStringLiteral("FrmRemoveProduto"));
    setWindowTitle(QStringLiteral("Remover item da venda"));
    auto* grupo = new QGroupBox(QStringLiteral(" Passe o Código de Barras "), this);
    EdtProduto = new QLineEdit(grupo);
    EdtProduto->setObjectName(QStringLiteral("EdtProduto"));
    (new QVBoxLayout(grupo))->addWidget(EdtProduto);
    (new QVBoxLayout(this))->addWidget(grupo);
    ortaga::ui::larguraDoTitulo(*this); // the title whole in the title bar
    // Qt has separate codes for the main Enter key and the keypad's, so both are bound.
    teclaEm(Qt::Key_Return, EdtProduto, [this] { excluirProduto(); });
    teclaEm(Qt::Key_Enter, EdtProduto, [this] { excluirProduto(); });
}

void TFrmRemoveProduto::excluirProduto() {
    const QString codigo = EdtProduto->text().trimmed();
    // Cleared before the removal, so the next barcode starts in an empty field whatever the
    // outcome.
    EdtProduto->clear();
    try {
        if (!m_excluir(codigo))
            Mensagens::simples(QStringLiteral(" Produto não encontrado "));
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    // Reached after a removal, a miss or an Erro, so the next barcode can be passed without
    // touching the mouse.
    EdtProduto->setFocus();
}
