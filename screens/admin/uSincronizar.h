#pragma once

#include "ClienteMySql.h"
#include "Contexto.h"
#include "SincronizacaoWeb.h"

#include <QDialog>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Sincronizar": sends the chosen tables (customers, cities, products, sellers) to the web sales app's
// database. "Executar" connects again each time.
class TFrmSincronizar : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSincronizar(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QCheckBox* chkClientes;
    QCheckBox* ChkCidade;
    QCheckBox* chkProduto;
    QCheckBox* chkVendedores;
    QPushButton* btnSalvar; // "Executar"
    QProgressBar* ProgressBar1;

    // Connection settings used instead of CONFIG's (tests).
    std::optional<ortaga::mysql::ParametrosMySql> parametros;
    void btnSalvarClick();

private:
    ortaga::Contexto& m_contexto;
    ortaga::mysql::ClienteMySql m_web;
};

// "Pedidos Web": the web app's open orders; "Atualizar" lists them, "Baixar" brings the new customers and the
// orders in as quotes.
class TFrmPedidoWeb : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPedidoWeb(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QTableWidget* grdPedidos;
    QPushButton* btnAtualizar;
    QPushButton* btnSalvar; // "Baixar"

    std::optional<ortaga::mysql::ParametrosMySql> parametros;
    const QList<ortaga::admin::PedidoWeb>& lista() const { return m_pedidos; }
    void btnAtualizarClick();
    void btnSalvarClick();

private:
    void conectar();
    void mostrar();
    ortaga::Contexto& m_contexto;
    ortaga::mysql::ClienteMySql m_web;
    QList<ortaga::admin::PedidoWeb> m_pedidos;
};
