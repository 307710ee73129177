#pragma once

#include "Conexao.h"
#include "Produto.h"
#include "Produtos.h"
#include "SatelitesProduto.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace ortaga::catalogo {

// What the product form reads of its company and the company's sale settings.
struct EmpresaCadastro {
    QString uf;
    int crt = 0;               // tax regime: 1 and 4 Simples Nacional, 2 Simples with excess, 3 normal
    bool informarGtin = false; // barcodes of the GTIN family are checked
    QVariant cstEntrada, cstSaida;
    QString zeroBalanca;    // VENDAS_PARAMETROS.ZERO_BALANCA
    QString tipoAplicativo; // VENDAS_PARAMETROS.TIPO_APLICATIVO: "N" issues NFC-e

    bool santaCatarina() const { return uf == QLatin1String("SC"); }
    // CST fields are typed only by companies of regime 2 or 3.
    bool usaCst() const { return crt == 2 || crt == 3; }
};

// One entry of a list box: the value stored and the text shown.
struct Opcao {
    QString codigo;
    QString descricao;
};

// The lists of the form's boxes.
enum class ListaProduto {
    Unidades,    // every unit
    Grupos,      // active groups by name
    Marcas,      // active brands by name
    Beneficios,  // fiscal benefit codes (ABREVIATURA)
    Csosn,       // CSOSN codes
    PisCofins,   // PIS/COFINS situations (entry and exit)
    CstIpi,      // IPI situations
    Desoneracao, // ICMS relief reasons by description
    Cfop,        // active CFOP codes
    Ncm,         // NCM codes of the IBPT table (8 characters) by description
};

// Outcome of the save's checks: the first failed check's message, the box it is shown in, and the field
// (column) or page it sends the user to.
struct VerificacaoProduto {
    enum class Tipo { Ok, Simples, Informacao, Atencao, Erro, Desistiu };
    Tipo tipo = Tipo::Ok;
    QString mensagem;
    QString campo;
    QString pagina;

    bool ok() const { return tipo == Tipo::Ok; }
    // The field the check sends the user to; nullopt when none.
    std::optional<CampoProduto> campoProduto() const { return Produto::campoDaColuna(campo); }
};

// Asks a Yes/No question; true for Yes.
using ConfirmarProduto = std::function<bool(const QString& pergunta)>;

// The product edit form's data side: a new product with its key taken once, one product with its group's
// name and the last user's login, the lists of its boxes, the NCM and CEST look-ups, the tax defaults of a
// situation, the save's checks in the form's order and the save itself (one transaction).
class CadastroProduto {
public:
    CadastroProduto(Conexao& conexao, const Sessao& sessao);

    EmpresaCadastro empresa();
    // A new product of the session's company with its defaults; its key is reserved now and kept to the
    // save, so rows written for it beforehand (variants, serial numbers, components) stay its own.
    Produto novo(const QDate& hoje);
    // The product with GRUPO_SL (its group's name) and LOGIN (the user of its last save).
    std::optional<Produto> ler(int codigo);

    QList<Opcao> opcoes(ListaProduto lista);
    // An NCM of the IBPT table (a code of exactly 8 characters).
    bool ncmExiste(const QString& ncm);
    // The IBPT table holds any NCM: an empty one can't judge a code.
    bool ibptCarregado();
    // The CEST codes whose NCM starts with the first three characters of `ncm`.
    QList<Opcao> cests(const QString& ncm);
    // The session company's tax defaults for a situation letter ("T", "F", "I", "N").
    std::optional<QVariantMap> impostosPadrao(const QString& sigla);
    // The session company's tax defaults for a situation letter copied into the product, with the company's
    // PIS/COFINS entry and exit codes; false (the product as it was) when the company has none for it.
    bool aplicarImpostosPadrao(Produto& p, const QString& sigla, const EmpresaCadastro& empresa);
    // Rows of the product's composition.
    int componentes(int codigo);
    // The product's variants, serial numbers and composition as stored.
    SatelitesProduto satelites(int codigo);
    // Products offered as components (of every company), by description; never the product `exceto`.
    QList<Componente> componentesDisponiveis(int exceto);
    // EMPRESA.BLOQUEAR_ESTOQUE_NEGATIVO of the session's company is "S".
    bool bloqueiaEstoqueNegativo();

    // The save's checks in order; the first that fails is returned. Settles MARGEM, ALIQ_IS and FRACIONADO
    // when null. `foto` is the size of the picture shown (empty: none). An invalid GTIN is cleared from the
    // record and logged.
    VerificacaoProduto verificar(Produto& p, const QSize& foto, const ConfirmarProduto& confirmar);
    // The same, a kit's components counted from `satelites` (what the form holds) instead of the database.
    VerificacaoProduto verificar(Produto& p, const QSize& foto, const ConfirmarProduto& confirmar,
                                 const SatelitesProduto& satelites);
    // Stores the product (date of change, user, row digests in "SC"); an edit writes what differs from
    // `lido` (Produtos::gravar). Throws Erro or ErroBanco and then leaves the database as it was.
    void gravar(Produto& p, bool novo, const QDate& hoje, const Produto* lido = nullptr);
    // The form's save, one transaction: the product (an edit: what differs from `lido`, the record read
    // when editing began), then its satellites (variants only while GRADE is "S"), the stock typed (against
    // `estoqueAnterior`, the stock when editing began; 0 for a new product): an edit moves the stock by the
    // difference through the stock service, on top of what others moved meanwhile, and logs it as an
    // adjustment entry; and, when an edit changed PR_CUSTO from `custoAnterior`, the new cost carried into
    // every kit that uses the product. `p` ends as the row stored. Any failure leaves the database as it
    // was.
    void gravar(Produto& p, bool novo, const QDate& hoje, const SatelitesProduto& satelites,
                Quantidade estoqueAnterior, Currency custoAnterior, const Produto* lido = nullptr);
    // A new product given up: the variants written for its reserved key go (none while it is stored).
    void descartarNovo(int codigo);

    // Captions of the fields the other pages need filled first ("Descrição", "Grupo", "Unidade", and "NCM"
    // unless the product is a kit); empty when none is missing.
    static QStringList faltamParaPaineis(const Produto& p);

private:
    VerificacaoProduto duplicados(Produto& p, const EmpresaCadastro& e, const ConfirmarProduto& confirmar);
    VerificacaoProduto fiscais(Produto& p, const EmpresaCadastro& e);
    VerificacaoProduto situacaoDoCst(const Produto& p, const EmpresaCadastro& e,
                                     const ConfirmarProduto& confirmar);
    VerificacaoProduto verificarCom(Produto& p, const QSize& foto, const ConfirmarProduto& confirmar,
                                    const std::function<int()>& contarComponentes);
    VerificacaoProduto finais(Produto& p, const QSize& foto, const EmpresaCadastro& e,
                              const std::function<int()>& contarComponentes);
    void gravarSatelites(const Produto& p, const SatelitesProduto& s);
    void lancarAcerto(int produto, Quantidade diferenca, const QDate& hoje);
    void repassarCusto(const Produto& p);
    // Code and description of another product whose `coluna` equals `valor`.
    std::optional<QString> outroCom(const QString& coluna, const QVariant& valor, int codigo);

    Conexao& m_conexao;
    Sessao m_sessao;
    Produtos m_produtos;
};

} // namespace ortaga::catalogo
