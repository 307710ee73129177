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

    // The sale the screen shows afterwards (the re-opened order, or the same sale); 0 when nothing was
    // imported.
    int vendaImportada() const { return m_vendaImportada; }
    void importar(int pagina);

    // Its widgets.
    QPushButton* Button1() const { return m_Button1; }
    QPushButton* Button2() const { return m_Button2; }
    QPushButton* Button3() const { return m_Button3; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPushButton* m_Button1 = nullptr;
    QPushButton* m_Button2 = nullptr;
    QPushButton* m_Button3 = nullptr;
    ortaga::Contexto& m_contexto;
    ortaga::forms::ServicosPDV m_servicos;
    ortaga::pos::ContextoVenda m_venda;
    int m_codigoVenda;
    int m_vendaImportada = 0;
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

    Pagina pagina() const { return m_pagina; }
    const QList<ortaga::pos::DocumentoImportavel>& lista() const { return m_lista; }
    int vendaImportada() const { return m_vendaImportada; }

    void btnFiltrarClick();
    void btnPedidoClick();
    void btnOrcamentoClick();
    void btnOSClick();

    // Its widgets.
    QLineEdit* maskInicio() const { return m_maskInicio; }
    QLineEdit* maskFim() const { return m_maskFim; }
    QPushButton* btnFiltrar() const { return m_btnFiltrar; }
    QStackedWidget* PageControl1() const { return m_PageControl1; }
    QTableWidget* grdPedido() const { return m_grdPedido; }
    QTableWidget* grdOrcamento() const { return m_grdOrcamento; }
    QTableWidget* grdOS() const { return m_grdOS; }
    QPushButton* btnPedido() const { return m_btnPedido; }
    QPushButton* btnOrcamento() const { return m_btnOrcamento; }
    QPushButton* btnOS() const { return m_btnOS; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* m_maskInicio = nullptr;
    QLineEdit* m_maskFim = nullptr;
    QPushButton* m_btnFiltrar = nullptr;
    QStackedWidget* m_PageControl1 = nullptr;
    QTableWidget* m_grdPedido = nullptr;
    QTableWidget* m_grdOrcamento = nullptr;
    QTableWidget* m_grdOS = nullptr;
    QPushButton* m_btnPedido = nullptr;
    QPushButton* m_btnOrcamento = nullptr;
    QPushButton* m_btnOS = nullptr;
    QTableWidget* gradeAtual() const;
    const ortaga::pos::DocumentoImportavel* selecionado() const;
    bool apagarItensPerguntando(const QString& pergunta);
    ortaga::Contexto& m_contexto;
    ortaga::forms::ServicosPDV m_servicos;
    ortaga::pos::ContextoVenda m_venda;
    int m_codigoVenda;
    int m_vendaImportada = 0;
    Pagina m_pagina;
    QList<ortaga::pos::DocumentoImportavel> m_lista;
    bool m_lido = false;
};
