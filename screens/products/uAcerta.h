#pragma once

#include "AcertosEstoque.h"
#include "uDefault.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Ajusta Estoque": entries that add to or take from a product's real stock (mode 1) or fiscal stock
// (mode 2, "Ajusta Estoque - Fiscal"), listed by period on one page and created on the other. Saving an
// entry moves the stock and writes the entry at once; deleting one (Delete in the list, with the delete
// right) undoes its movement.
class TfrmAcerta : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmAcerta(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                        const ortaga::forms::Abertura& abertura = {});
    ~TfrmAcerta() override;

    // 1 real stock, 2 fiscal stock; the window that opens this one sets it before showing it.
    int modo = 1;

    QTabWidget* PageControl1;
    QWidget* tsLista;
    QWidget* tsCadastro;
    // List page
    QLineEdit* edtDataInicial;
    QLineEdit* edtDataFinal;
    QPushButton* btnFiltrar; // "Filtrar Período"
    QGroupBox* grpLocalizar;
    QLineEdit* edtLoc;
    QTableWidget* DBGrid1; // "Data", "Código", "Produto", "Estoque Atual"
    QPushButton* btnNovo;
    QPushButton* btnImprimir;
    QPushButton* btnAtualizar;
    // Entry page
    QLineEdit* edtProduto; // FKPRODUTO
    QComboBox* cbProduto;  // description look-up
    QLineEdit* edtCodBarra;
    QLineEdit* edtReferencia;
    QLineEdit* edtEstoque; // the product's current stock of the mode
    QComboBox* cbTipo;     // "ENTRADA" / "SAÍDA"
    QLineEdit* edtQuantidade;
    QWidget* pnlGrade;
    QTableWidget* grdGrade; // "Descrição", "Qtd"
    QLabel* lblTotalGrade;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    void btnNovoClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnFiltrarClick();
    void btnImprimirClick();
    void btnAtualizarClick();
    // Deletes the entry of the list's current row, after its confirmation.
    void excluirAtual();
    // Title click: the column searched and sorted by (the same again toggles the direction).
    void escolherColuna(int coluna);
    void carregarLista(const QVariant& manter = QVariant());
    // The entry's product (0: none): its stock and, in mode 1, its variants.
    void definirProduto(int codigo, bool escreverCodigo = true);
    const QList<ortaga::catalogo::LinhaAcerto>& linhas() const { return m_linhas; }

protected:
    void PosOnShow() override;

private:
    void ligarComandos();
    QString titulo(int coluna) const;
    void mostrarGrade();
    bool periodo(QDate& inicio, QDate& fim);

    ortaga::catalogo::AcertosEstoque& m_acertos;
    QList<ortaga::catalogo::LinhaAcerto> m_linhas;
    QList<ortaga::catalogo::LinhaGrade> m_grade;
    int m_coluna = -1;
    bool m_decrescente = false;
    bool m_novo = false;
    bool m_preenchendo = false;
};

// "Zera Estoque Negativo": every product whose real stock is below zero back to zero, each logged as an
// adjustment entry; one run is one transaction. Esc closes.
class TfrmZeraNegativo : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmZeraNegativo(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QProgressBar* ProgressBar1;
    QPushButton* btnExecutar;

    void btnExecutarClick();
};
