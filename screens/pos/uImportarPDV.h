#pragma once

#include "Contexto.h"
#include "PedidosVenda.h"
#include "ServicosPDV.h"
#include "Vendas.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// "Importar" (F5 of the sale screen): F2 an earlier order, F3 a finalised quote (hidden button, its key
// works), F4 a finished service order (likewise). Each opens TfrmImportar on its list; the menu closes
// when that form does.
class TfrmImportarPDV : public QDialog {
    Q_OBJECT
public:
    TfrmImportarPDV(ortaga::Contexto& contexto, const ortaga::forms::ServicosPDV& servicos,
                    const ortaga::pos::ContextoVenda& venda, int codigoVenda, QWidget* parent = nullptr);

    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

    // The sale the screen shows afterwards (the re-opened order, or the same sale); 0 when nothing was
    // imported.
    int vendaImportada = 0;
    void importar(int pagina);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ortaga::Contexto& m_contexto;
    ortaga::forms::ServicosPDV m_servicos;
    ortaga::pos::ContextoVenda m_venda;
    int m_codigoVenda;
};

// "Importar": the period and the list of one kind of document (orders, quotes or service orders) with its
// import button. F9 reads the list again; F2, F3, F4 and a double click import the selected document of the
// shown list; Esc closes.
class TfrmImportar : public QDialog {
    Q_OBJECT
public:
    enum Pagina { Pedido = 0, Orcamento = 1, OS = 2 };
    TfrmImportar(ortaga::Contexto& contexto, const ortaga::forms::ServicosPDV& servicos,
                 const ortaga::pos::ContextoVenda& venda, int codigoVenda, Pagina pagina,
                 QWidget* parent = nullptr);

    QLineEdit* maskInicio;
    QLineEdit* maskFim;
    QPushButton* btnFiltrar;
    QStackedWidget* PageControl1;
    QTableWidget* grdPedido;
    QTableWidget* grdOrcamento;
    QTableWidget* grdOS;
    QPushButton* btnPedido;
    QPushButton* btnOrcamento;
    QPushButton* btnOS;

    Pagina pagina() const { return m_pagina; }
    const QList<ortaga::pos::DocumentoImportavel>& lista() const { return m_lista; }
    int vendaImportada = 0;

    void btnFiltrarClick();
    void btnPedidoClick();
    void btnOrcamentoClick();
    void btnOSClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QTableWidget* gradeAtual() const;
    const ortaga::pos::DocumentoImportavel* selecionado() const;
    bool apagarItensPerguntando(const QString& pergunta);
    ortaga::Contexto& m_contexto;
    ortaga::forms::ServicosPDV m_servicos;
    ortaga::pos::ContextoVenda m_venda;
    int m_codigoVenda;
    Pagina m_pagina;
    QList<ortaga::pos::DocumentoImportavel> m_lista;
    bool m_lido = false;
};
