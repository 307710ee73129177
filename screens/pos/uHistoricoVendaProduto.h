#pragma once

#include "RelatoriosGerenciais.h"
#include "Report.h"
#include "uDefault.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The choice of a product by name, reference or code, the three lists kept on the same product.
class TrioProduto {
public:
    TrioProduto(QWidget* pai, const ortaga::Lista& produtos, const ortaga::Lista& referencias,
                const QString& todasReferencias);
    QComboBox* cbProduto;
    QComboBox* cbRef;
    QComboBox* cbCodigo;
    int produto() const; // 0: every product
    void escolher(int codigo);

private:
    bool m_ajustando = false;
};

// The product sales histories, summary or detailed: overall ("Geral"), per customer ("Clientes") and per
// seller ("Vendedores"). F4 prints, Esc closes.
class TfrmHistoricoVendaProdutoBase : public TfrmDefault {
    Q_OBJECT
public:
    TfrmHistoricoVendaProdutoBase(ortaga::Contexto& contexto, ortaga::pos::TipoHistorico tipo,
                                  QWidget* parent = nullptr);
    ~TfrmHistoricoVendaProdutoBase() override;

    QComboBox* cbProduto;
    QComboBox* cbRef;
    QComboBox* cbCodigo;
    QComboBox* cbCliente;
    QComboBox* cbVendedor; // general and seller screens
    QComboBox* cbGrupo;
    QComboBox* cbTipo; // "Resumido", "Detalhado"
    QCheckBox* chkPeriodo;
    QLineEdit* MaskInicio;
    QLineEdit* MaskFim;
    QPushButton* btnImp;
    QPushButton* bbSair;

    std::optional<ortaga::report::Report> montar();
    void btnImpClick();
    std::function<void(const ortaga::report::Report&)> mostrar;

private:
    ortaga::pos::RelatoriosGerenciais m_relatorios;
    QString parametro() const;
    ortaga::pos::TipoHistorico m_tipo;
    std::unique_ptr<TrioProduto> m_trio;
};

class TfrmHistoricoVendaProduto : public TfrmHistoricoVendaProdutoBase {
    Q_OBJECT
public:
    explicit TfrmHistoricoVendaProduto(ortaga::Contexto& c, QWidget* p = nullptr)
        : TfrmHistoricoVendaProdutoBase(c, ortaga::pos::TipoHistorico::Geral, p) {}
};
class TfrmHistoricoVendaProduto_Cliente : public TfrmHistoricoVendaProdutoBase {
    Q_OBJECT
public:
    explicit TfrmHistoricoVendaProduto_Cliente(ortaga::Contexto& c, QWidget* p = nullptr)
        : TfrmHistoricoVendaProdutoBase(c, ortaga::pos::TipoHistorico::Clientes, p) {}
};
class TfrmHistoricoVendaProduto_VDD : public TfrmHistoricoVendaProdutoBase {
    Q_OBJECT
public:
    explicit TfrmHistoricoVendaProduto_VDD(ortaga::Contexto& c, QWidget* p = nullptr)
        : TfrmHistoricoVendaProdutoBase(c, ortaga::pos::TipoHistorico::Vendedores, p) {}
};

// "Relatório de Vendas de Produtos c/ Trib.Monofásica": sales of single-phase PIS/COFINS products from the
// company's NFC-e and NF-e, summary or detailed. F4 prints, Esc closes.
class TfrmParProdutoMono : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmParProdutoMono(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmParProdutoMono() override;

    QComboBox* cbProduto;
    QComboBox* cbRef;
    QComboBox* cbCodigo;
    QComboBox* cbTipo;
    QCheckBox* chkPeriodo;
    QLineEdit* MaskInicio;
    QLineEdit* MaskFim;
    QPushButton* btnImp;
    QPushButton* bbSair;

    std::optional<ortaga::report::Report> montar();
    void btnImpClick();
    std::function<void(const ortaga::report::Report&)> mostrar;

private:
    ortaga::pos::RelatoriosGerenciais m_relatorios;
    std::unique_ptr<TrioProduto> m_trio;
};
