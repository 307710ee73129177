#pragma once

#include "CadastroProduto.h"
#include "uDefault.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TFrmTabela;

// "Cadastro de Produtos": one product created or edited. The fields follow the product's rules as the user
// leaves them (prices, barcode, NCM and CEST, scale code, tax defaults); F5 checks the whole record in the
// form's order and saves it in one transaction, leaving the code in FRetornoCadastro; a failed save keeps
// everything typed on screen. Esc asks before leaving. A new product's key is taken once, when it is
// created: rows written for it before the save carry it.
class TFrmCadProduto : public TfrmDefault {
    Q_OBJECT
public:
    explicit TFrmCadProduto(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TFrmCadProduto() override;

    // A new product with its defaults, `valores` over them (what a caller presets).
    void inserir(const QVariantMap& valores = {});
    // The product of `codigo`; false (with "Registro não encontrado!") when it is gone.
    bool editar(int codigo);
    // Opens the form modally and returns whether a product was saved, and its code.
    static TRetornoCadastro incluir(ortaga::Contexto& contexto, const QVariantMap& valores = {},
                                    QWidget* parent = nullptr);
    static TRetornoCadastro alterar(ortaga::Contexto& contexto, int codigo, QWidget* parent = nullptr);
    TRetornoCadastro mostrar();

    // 1: the window starts in the purchase price instead of the description.
    int Tag = 0;

    // The record with what is typed.
    ortaga::catalogo::Produto produto() const;
    bool editando() const { return m_editando; }
    bool novo() const { return m_novo; }

    QTabWidget* PageControl1;
    QWidget* tsBasicos;
    QWidget* tsImpostos;
    QWidget* tsComposicao; // kit components or inputs of a manufactured product
    QWidget* tsGrade;      // grid variants
    QWidget* tsPromocao;
    QWidget* tsImagem;
    QWidget* tsRestaurante;
    QWidget* tsSerial; // serial numbers
    QWidget* tsGas;

    // Dados Básicos
    QLineEdit* edtCodigo;
    QLineEdit* edtDtCadastro;
    QLineEdit* edtDtAlterado;
    QLabel* lblUsuario;
    QLineEdit* edtUsuario;
    QLineEdit* edtDescricao;
    QLineEdit* edtCodBarra;
    QPushButton* btnGerarCodBarra;
    QLineEdit* edtPrefixoBalanca;
    QLineEdit* edtReferencia;
    QComboBox* cbTipo;
    QLineEdit* edtLocalizacao;
    QLineEdit* edtComplemento;
    QLineEdit* edtPrCusto;
    QLineEdit* edtPercCusto;
    QLineEdit* edtPrCusto2;
    QLineEdit* edtMargem;
    QLineEdit* edtPrVenda;
    QLineEdit* edtQtdAtacado;
    QLineEdit* edtPrecoAtacado;
    QLineEdit* edtQtdMin;
    QLineEdit* edtQtdAtual;
    QLineEdit* edtDataValidade;
    QLineEdit* edtDesconto;
    QLineEdit* edtPesoB;
    QLineEdit* edtPesoL;
    QLineEdit* edtDiasValidade;
    QLineEdit* edtNCM;
    QComboBox* cbNCM;
    QLineEdit* edtCEST;
    QComboBox* cbCEST;
    QLabel* lblIAT;
    QComboBox* cbIAT;
    QLabel* lblIPPT;
    QComboBox* cbIPPT;
    QComboBox* cbUnidade;
    QComboBox* cbMarca;
    QComboBox* cbGrupo;
    QPushButton* btnUnidade;
    QPushButton* btnMarca;
    QPushButton* btnGrupo;
    QCheckBox* ckPesavel;
    QCheckBox* ckGas;
    QCheckBox* ckComposicao;
    QCheckBox* ckPermiteVenda;
    QCheckBox* ckAtivo;
    QCheckBox* ckFabricado;
    QCheckBox* ckFracionado;
    QCheckBox* ckServico;
    QComboBox* cbTipoAlimento; // the ticket of a table: "Cozinha" or "Bar"
    // Impostos
    QComboBox* cbOrigem;
    QComboBox* cbSitTrib;
    QComboBox* cbCFOP;
    QLineEdit* edtCST;
    QPushButton* btnCST;
    QComboBox* cbCSOSN;
    QLineEdit* edtAliqIcms;
    QLineEdit* edtCFOPExterno;
    QLineEdit* edtCSTExterno;
    QPushButton* btnCSTExterno;
    QComboBox* cbCSOSNExterno;
    QLineEdit* edtAliqIcmsExterno;
    QComboBox* cbBeneficio;
    QPushButton* btnBeneficio;
    QComboBox* cbDesoneracao;
    QLineEdit* edtFCP;
    QLineEdit* edtReducaoBase;
    QLineEdit* edtMVANormal;
    QLineEdit* edtMVA;
    QLineEdit* edtIcmsDiferido;
    QCheckBox* ckMonofasica;
    QComboBox* cbCSTIPI;
    QLineEdit* edtAliqIPI;
    QComboBox* cbCSTE;
    QComboBox* cbCSTS;
    QLineEdit* edtAliqPIS;
    QLineEdit* edtAliqCOF;
    QLineEdit* edtAliqCBS;
    QLineEdit* edtAliqIBS;
    QLineEdit* edtAliqIS;
    QLineEdit* edtCSTCBS;
    QLineEdit* edtCSTIBS;
    QLineEdit* edtCSTIS;
    QLineEdit* edtCTrib;
    // Promoção
    QLineEdit* edtInicioPromocao;
    QLineEdit* edtFimPromocao;
    QLineEdit* edtPromoVarejo;
    QLineEdit* edtPromoAtacado;
    QPushButton* btnLimparPromocao;
    // Imagem
    QLabel* imgFoto;
    QLabel* lblSemFoto;
    QPushButton* btnCarregarFoto;
    QPushButton* btnLimparFoto;
    // Restaurante/Delivery
    QLineEdit* edtComplementoRest;
    QLineEdit* edtQtdSabores;
    // Gás GLP
    QLineEdit* edtANP;
    QLineEdit* edtGLP;
    QLineEdit* edtGNN;
    QLineEdit* edtGNI;
    QLineEdit* edtPesoLiq;
    QLineEdit* edtAdRem;

    // Grade: variants typed in the grid, their quantities added up beside "Quantidade:".
    QTableWidget* grdGrade; // "Descrição", "Quantidade", "Preço"
    QPushButton* btnAdicionarGrade;
    QPushButton* btnExcluirGrade;
    QLabel* lblTotalGrade;
    // Serial: numbers typed in the grid (stored in upper case); exit document and date read-only.
    QTableWidget* grdSerial; // "Número de Série", "Doc.Saída", "Baixa"
    QPushButton* btnAdicionarSerial;
    QPushButton* btnExcluirSerial;
    // Composição / Itens: the components, edited one row at a time in the panel below the grid.
    QTableWidget*
        grdComposicao; // "Código", "Referência", "Descrição", "Unidade", "Qtd", "Custo", "Total Item"
    QPushButton* btnAdicionarItem;
    QPushButton* btnEditarItem;
    QPushButton* btnExcluirItem;
    QPushButton* btnSalvarItem;
    QPushButton* btnCancelarItem;
    QWidget* pnlItem;
    QLineEdit* edtItemCodigo;
    QComboBox* cbItem; // the components offered
    QLineEdit* edtItemQtd;
    QLineEdit* edtItemCusto;
    QLineEdit* edtItemTotal;
    QLineEdit* edtItemUnidade;
    QLabel* lblTotalComposicao;

    QPushButton* btnSalvar;
    QPushButton* btnSair;

    TRetornoCadastro FRetornoCadastro;

    void btnSalvarClick();
    void btnGerarCodBarraClick();
    void btnLimparPromocaoClick();
    void carregarFoto(const QString& arquivo);
    void btnLimparFotoClick();
    // The composition editor's commands.
    void btnAdicionarItemClick();
    void btnEditarItemClick();
    void btnExcluirItemClick();
    void btnSalvarItemClick();
    void btnCancelarItemClick();
    // The component chosen by code or in the list, while a row is added or edited.
    void escolherComponente(int codigo);
    bool editandoItem() const { return m_itemEditado != SemItem; }
    // The satellites as the form holds them (nothing is stored before the product's save).
    const ortaga::catalogo::SatelitesProduto& satelites() const { return m_satelites; }
    // The ICMS help window, shown without making it modal (one per form, made on first use).
    TFrmTabela* tabelaIcms();

protected:
    void PosOnShow() override;
    void done(int resultado) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct Campo;
    QPointer<TFrmTabela> m_tabelaIcms;
    void montarBasicos();
    QWidget* montarParametros(QWidget* pagina);
    void montarImpostos();
    void montarOutras();
    void ligarRegras();
    void carregarListas();
    void carregarLista(QComboBox* caixa, ortaga::catalogo::ListaProduto lista, bool comCodigo);
    void carregarCests(const QString& ncm);
    // The picture file the user picks; empty: none chosen.
    QString escolherFoto();

    void escrever(const ortaga::catalogo::Produto& p);
    // Runs a rule on the record as typed and shows the result; a refused value keeps the focus on its field.
    void aplicar(const std::function<void(ortaga::catalogo::Produto&)>& regra, QWidget* campo = nullptr);
    void regrasExibicao();
    void aoSairNcm();
    void aoSairUnidade();
    void aoClicarSituacao();
    void aoClicarComposicao();
    void aoClicarFabricado();
    void aoClicarFracionado();
    void aoClicarPesavel();
    void cadastroRapido(QPushButton* botao, ortaga::catalogo::CampoProduto campo);
    bool paginaPodeMudar(int destino);
    void focar(std::optional<ortaga::catalogo::CampoProduto> campo, const QString& pagina);
    void mostrarFoto();
    void fecharNovo();
    void montarSatelites();
    void ligarSatelites();
    void mostrarSatelites();
    void mostrarComposicao();
    void modoItem(bool editando);
    void atualizarTotalItem();
    void recalcularKit();
    // The variant check when the window closes (stored stock against stored variants); false keeps it open.
    bool gradeConfere();

    std::unique_ptr<ortaga::catalogo::CadastroProduto> m_cadastro;
    ortaga::catalogo::EmpresaCadastro m_empresa;
    ortaga::catalogo::Produto m_produto; // the record as last written to the screen
    ortaga::catalogo::Produto m_lido;    // the record as read when editing began: the save writes the changes
    QList<Campo> m_campos;
    QHash<const QWidget*, QString> m_mostrado; // number texts as last written, by control
    QByteArray m_foto;
    bool m_editando = false;
    bool m_novo = false;
    bool m_escrevendo = false;
    bool m_avisouIbptVazio = false; // the notice of an empty IBPT table is shown once per form
    bool m_gravado = false;
    int m_paginaAtual = 0;
    ortaga::catalogo::SatelitesProduto m_satelites;
    QList<ortaga::catalogo::Componente> m_componentes;
    ortaga::catalogo::Quantidade m_qtdAnterior; // stock when editing began
    ortaga::Currency m_custoAnterior;           // PR_CUSTO when editing began
    static constexpr int SemItem = -2;          // -1: a new row is being added
    int m_itemEditado = SemItem;
    ortaga::catalogo::LinhaComposicao m_item;
    bool m_mostrandoSatelites = false;
};

// "Informações ICMS": the ICMS origin (table A) and tax-situation (table B) codes, read-only. Esc closes.
class TFrmTabela : public TfrmDefault {
    Q_OBJECT
public:
    explicit TFrmTabela(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    class QPlainTextEdit* Memo1;
    static QString texto();
};
