/*
 * Reads, checks, fills and saves the company register (table EMPRESA) with its tax defaults,
 * cities and countries. Static tables pair column names with members of Empresa, so ler() and
 * gravar() walk the same lists and stay in step. An Empresa comes from nova() or ler(), may be
 * filled by preencherPorCnpj() or by preencherPorCep() with the answer of consultarCep(), passes
 * through validarEmpresa(), which also completes some fields, and then goes to gravar(). The
 * parameter values travel as a plain list whose positions follow parametrosEmpresa(). Checks
 * report their message as a return value, while failed look-ups throw Erro.
 */
#include "CadastroEmpresas.h"

#include "ClienteHttp.h"
#include "ConfigPadrao.h"
#include "Numerador.h"
#include "OrtaValidador.h"
#include "Programa.h"
#include "Rotinas.h"
#include "ufuncoes.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace ortaga::admin {

using validador::ValidarCNPJ;
using validador::ValidarCPF;
using validador::ValidarIE;

namespace {

// Compared exactly, accent and capitals included: a tipo with any other text takes the company
// path in validarEmpresa(), with CNPJ, IE and CRT checks.
const QString Fisica = QStringLiteral("FÍSICA");
const QString Juridica = QStringLiteral("JURÍDICA");

using TP = TipoParametro;

// Identity, address and text columns, read and written with the struct's members.
struct Coluna {
    const char* nome;
    // Pointer to member, used as e.*col.texto, so one loop can read or write the listed fields
    // without naming them.
    QString Empresa::*texto;
};
// A row added here is both read by ler() and written by gravar(), so the column must exist in
// EMPRESA. CNPJ and TIPO get special treatment in gravar(), which finds them by these names.
const Coluna ColunasTexto[] = {
    {"TIPO", &Empresa::tipo},
    {"CNPJ", &Empresa::cnpj},
    {"IE", &Empresa::ie},
    {"RAZAO", &Empresa::razao},
    {"FANTASIA", &Empresa::fantasia},
    {"RESPONSAVEL_EMPRESA", &Empresa::responsavel},
    {"ENDERECO", &Empresa::endereco},
    {"NUMERO", &Empresa::numero},
    {"COMPLEMENTO", &Empresa::complemento},
    {"BAIRRO", &Empresa::bairro},
    {"CEP", &Empresa::cep},
    {"CIDADE", &Empresa::cidade},
    {"UF", &Empresa::uf},
    {"FONE", &Empresa::fone},
    {"EMAIL", &Empresa::email},
    {"SITE", &Empresa::site},
    {"CNPJ_REPRESENTANTE", &Empresa::cnpjRepresentante},
    {"OBSFISCO", &Empresa::obsFisco},
    {"OBS_CARNE", &Empresa::obsCarne},
    {"OBSNFCE", &Empresa::obsNfce},
    {"MENSAGEM_COBRANCA", &Empresa::mensagemCobranca},
    {"OBSERVACAO_VENDA", &Empresa::observacaoVenda},
};
struct ColunaInteira {
    const char* nome;
    int Empresa::*valor;
};
// For these columns zero or less means "not set" and is saved as null. CODIGO_PAIS is the one
// where ler() also tells null apart, as -1.
const ColunaInteira ColunasInteiras[] = {
    {"CRT", &Empresa::crt},
    {"ID_CIDADE", &Empresa::idCidade},
    {"ID_UF", &Empresa::idUf},
    {"CODIGO_PAIS", &Empresa::codigoPais},
};

// The code tables only feed the help text of verificarCodigoImposto(); a typed code is not looked
// up in them.
const char* const Cst[][2] = {
    {"000", "Tributada integralmente"},
    {"010", "Tributada e com cobrança do ICMS por substituição tributaria"},
    {"020", "Com redução de base de calculo"},
    {"030", "Isenta ou não tributada e com cobrança de ICMS por substituição"},
    {"040", "Isenta"},
    {"041", "Não tributada"},
    {"050", "Com suspensão"},
    {"051", "Com diferimento"},
    {"060", "ICMS cobrado anteriormente por substituição tributaria"},
    {"070", "Com redução da base de calculo e cobrança do ICMS por substituição tributaria"},
    {"090", "Outras"},
};
const char* const Csosn[][2] = {
    {"101", "Tributada pelo Simples Nacional com permissão de crédito"},
    {"102", "Tributada pelo Simples Nacional sem permissão de crédito"},
    {"103", "Isenção do ICMS no Simples Nacional para faixa de receita bruta"},
    {"201",
     "Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição "
     "tributária"},
    {"202",
     "Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição "
     "tributária"},
    {"203", "Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por "
            "substituição tributária"},
    {"300", "Imune"},
    {"400", "Não tributada pelo Simples Nacional"},
    {"500", "ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação"},
    {"900", "Outros"},
};
const char* const Ipi[][2] = {
    {"00", "Entrada com Recuperação de Crédito"},
    {"01", "Entrada Tributável com Alíquota Zero"},
    {"02", "Entrada Isenta"},
    {"03", "Entrada Não-Tributada"},
    {"04", "Entrada Imune"},
    {"05", "Entrada com Suspensão"},
    {"49", "Outras Entradas"},
    {"50", "Saída Tributada"},
    {"51", "Saída Tributável com Alíquota Zero"},
    {"52", "Saída Isenta"},
    {"53", "Saída Não-Tributada"},
    {"54", "Saída Imune"},
    {"55", "Saída com Suspensão"},
    {"99", "Outras Saídas"},
};

// The array is taken by reference so that its row count N is deduced; a plain pointer would not
// compile. Each row gives code, separator, description and a line break, for example "040 Isenta"
// with a blank as separator.
template <size_t N> QString listaCodigos(const char* const (&codigos)[N][2], const char* separador) {
    QString r;
    for (const auto& c : codigos)
        r += QString::fromUtf8(c[0]) + QLatin1String(separador) + QString::fromUtf8(c[1]) +
             QStringLiteral("\r\n");
    return r;
}

// Removes dots, slashes and hyphens anywhere but blanks only at the ends: " 11.222.333/0001-81 "
// becomes "11222333000181", while a blank between digits stays and is left for the document check
// to judge.
QString semPontuacao(const QString& s) {
    QString r = s;
    r.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    return r.trimmed();
}

bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}

// The e-mail check of the register: one "@", a name before it and a domain with a dot after it, no blanks.
QString ValidarEmail(const QString& email) {
    static const QRegularExpression forma(QStringLiteral(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)"));
    return forma.match(email).hasMatch() ? QString() : QStringLiteral("E-mail inválido: %1").arg(email);
}

// Only a truly empty string becomes a null value; a string of blanks is kept as text, unlike in
// vazio().
QVariant nulo(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

// The order is a contract: Empresa::parametros holds only values, and nova(), ler() and gravar()
// match value i to entry i of this list. Code that keeps such a list must not outlive a change of
// the order. The column names are joined into the UPDATE text, so they have to remain fixed names
// from the program.
const std::vector<Parametro>& parametrosEmpresa() {
    // Built on the first call and shared afterwards, so the returned reference stays valid for the
    // rest of the run.
    static const std::vector<Parametro> p{
        {"NFE_SERIE", "Série NFe", "Geral", TP::Inteiro, 0},
        {"N_INICIAL_NFE", "Nº Inicial NFe", "Geral", TP::Inteiro, 0},
        {"N_INICIAL_NFCE", "Nº Inicial NFCe", "Geral", TP::Inteiro, 0},
        {"ULTIMONSU", "Último NSU NFe", "Geral", TP::Texto, 30},
        {"LUCRO_PADRAO", "Lucro Padrão (%)", "Geral", TP::Decimal, 0},
        {"ID_CAIXA_GERAL", "Código do Caixa Geral", "Geral", TP::Inteiro, 0},
        {"ID_PLANO_TRANSFERENCIA_C", "Plano de Contas Transferência (Crédito)", "Geral", TP::Inteiro, 0},
        {"ID_PLANO_TRANSFERENCIA_D", "Plano de Contas Transferência (Débito)", "Geral", TP::Inteiro, 0},
        {"ID_PLANO_VENDA", "Plano de Contas Venda", "Geral", TP::Inteiro, 0},
        {"ID_PLANO_TAXA_CARTAO", "Plano de Contas Taxa Cartão", "Geral", TP::Inteiro, 0},
        {"ID_PLANO_CONTA_DEVOLUCAO", "Plano de Contas Devolução", "Geral", TP::Inteiro, 0},
        {"ID_PLA_CONTA_FICHA_CLI", "Cód. Plano de Conta Ficha Cliente", "Geral", TP::Inteiro, 0},
        {"ID_PLANO_CONTA_RETIRADA", "Plano de Contas Sangria", "Geral", TP::Inteiro, 0},
        {"ID_PLANO_ABERTURA", "Plano de Contas Abertura de Caixa", "Geral", TP::Inteiro, 0},
        {"ID_PLANO_COMPRA", "Plano de Contas de Compra", "Geral", TP::Inteiro, 0},
        {"ID_PLANO_BOLETO", "Plano de Conta Boleto", "Geral", TP::Inteiro, 0},
        {"COD_FPG_DINHEIRO", "Código Padrão Dinheiro", "Geral", TP::Inteiro, 0},
        {"EMPRESA_PADRAO", "Empresa Padrão Relatórios", "Geral", TP::Inteiro, 0},
        {"DESCONTO_MAXIMO", "Desconto Máximo", "Geral", TP::Decimal, 0},
        {"ACRESCIMO_MAXIMO", "Acréscimo Máximo", "Geral", TP::Decimal, 0},
        {"CARENCIA_JUROS", "Carência Juros", "Geral", TP::Inteiro, 0},
        {"JUROS_DIA", "Juros Diário (%)", "Geral", TP::Decimal, 0},
        {"PRAZO_MAXIMO", "Prazo Máximo da Nota Cliente", "Geral", TP::Inteiro, 0},
        {"USAR_NUMERO_INICIAL", "Usar Nº Inicial da NFe", "Permissões", TP::Marca, 0},
        {"ENVIAR_EMAIL_NFE", "Enviar E-mail NFe", "Permissões", TP::Marca, 0},
        {"SEGUNDA_VIA_NFCE", "Imprimir Segunda via NFCe", "Permissões", TP::Marca, 0},
        {"EXIBE_ESTOQUE_FISCAL", "Controlar Estoque Fiscal", "Permissões", TP::Marca, 0},
        {"BAIXAR_ESTOQUE_NFE", "Baixar Estoque pela NFe", "Permissões", TP::Marca, 0},
        {"NT_COMPRA_IMP_CUSTO", "Atualizar Preço de Custo NFe", "Permissões", TP::Marca, 0},
        {"RATEAR_FRETE", "Ratear Preço de Custo", "Permissões", TP::Marca, 0},
        {"AUTO_CADASTRO_PRODUTO", "Cadastrar Produtos Auto", "Permissões", TP::Marca, 0},
        {"USA_PDV", "Usar PDV no Retaguarda", "Permissões", TP::Marca, 0},
        {"BLOQUEAR_ESTOQUE_NEGATIVO", "Bloquear Estoque Negativo", "Permissões", TP::Marca, 0},
        {"CHECA_ESTOQUE_FISCAL", "Exibir Produto Estoque Negativo (PDV)", "Permissões", TP::Marca, 0},
        {"CAIXA_RAPIDO", "Exibir Caixa Rápido", "Permissões", TP::Marca, 0},
        {"DESCONTO_PROD_PROMO", "Desconto Prod. Promoção", "Permissões", TP::Marca, 0},
        {"TABELA_PRECO", "Tabela Preço", "Permissões", TP::Marca, 0},
        {"EXCLUI_PDV", "Pedir Autorização Excluir Item (PDV)", "Permissões", TP::Marca, 0},
        {"BLOQUEAR_PRECO", "Bloquear Preço no PDV", "Permissões", TP::Marca, 0},
        {"EXIBE_RESUMO_CAIXA", "Exibir Resumo Caixa", "Permissões", TP::Marca, 0},
        {"LER_PESO", "Ler Peso Balança", "Permissões", TP::Marca, 0},
        {"CHECA_LIMITE", "Checar Limite de Cliente", "Permissões", TP::Marca, 0},
        {"HABILITA_DESCONTO_PDV", "Habilitar Desconto (PDV)", "Permissões", TP::Marca, 0},
        {"HABILITA_ACRESCIMO", "Habilitar Acréscimo (PDV)", "Permissões", TP::Marca, 0},
        {"PAGAMENTO_DINHEIRO", "Pagamento Padrão Dinheiro", "Permissões", TP::Marca, 0},
        {"LANCAR_CARTAO_CR", "Lançar Cartão no Caixa", "Permissões", TP::Marca, 0},
        {"TRANSMITIR_CARTAO_AUTO", "Transmitir Cartão Auto", "Permissões", TP::Marca, 0},
        {"MOSTRA_RATEIO", "Rateio da conta no PDV", "Permissões", TP::Marca, 0},
        {"OCULTAR_SALDO_ANTERIOR", "Ocultar Saldo Anterior Caixa", "Permissões", TP::Marca, 0},
        {"SERVIDOR_SMTP_PROPRIO", "Usar Servidor SMTP próprio", "Permissões", TP::Marca, 0},
        {"PESQUISA_POR_PARTE", "Pesquisar por Parte ", "Permissões", TP::Marca, 0},
        {"BLOQUEAR_CPF", "Bloquear Pessoa CPF Duplicado", "Permissões", TP::Marca, 0},
        {"RECOLHE_FCP", "Empresa Recolhe FCP", "Permissões", TP::Marca, 0},
        {"USA_CREDITO_SIMPLES", "Usar Crédito ICMS ", "Permissões", TP::Marca, 0},
        {"PUXA_CFOP_PRODUTO", "Usar CFOP do Produto", "Permissões", TP::Marca, 0},
        {"INFORMAR_GTIN", "Informar Código de Barras", "Permissões", TP::Marca, 0},
        {"ACEITA_XML_SEM_ICP", "Aceitar XML sem Certificado ICP-Brasil (com aviso)", "Permissões", TP::Marca,
         0},
        {"ATIVAR_REFORMA", "Reforma Tributária", "Permissões", TP::Marca, 0},
        // A uniform shop: the service-order command opens its clothing orders.
        {"LOJA_ROUPA", "Loja de Roupas (Pedidos de Uniformes)", "Permissões", TP::Marca, 0},
        {"CFOP", "ICMS Interno: CFOP", "Normal", TP::Texto, 4},
        {"CST_ICMS", "ICMS Interno: CST", "Normal", TP::Texto, 3},
        {"CSOSN", "ICMS Interno: CSOSN", "Normal", TP::Texto, 3},
        {"ALIQ_ICMS", "ICMS Interno: Alíquota %", "Normal", TP::Decimal, 0},
        {"CFOP_EXTERNO", "ICMS Externo: CFOP", "Normal", TP::Texto, 4},
        {"CST_EXTERNO", "ICMS Externo: CST", "Normal", TP::Texto, 3},
        {"CSOSN_EXTERNO", "ICMS Externo: CSOSN", "Normal", TP::Texto, 3},
        {"ALIQ_ICMS_EXTERNO", "ICMS Externo: Alíquota %", "Normal", TP::Decimal, 0},
        {"CST_ENTRADA", "PIS/COFINS: CST Entrada", "Normal", TP::Texto, 3},
        {"CST_SAIDA", "PIS/COFINS: CST Saída", "Normal", TP::Texto, 3},
        {"ALIQ_PIS", "PIS/COFINS: Aliq. PIS %", "Normal", TP::Decimal, 0},
        {"ALIQ_COF", "PIS/COFINS: Aliq. COFINS %", "Normal", TP::Decimal, 0},
        {"CST_IPI", "IPI: CST", "Normal", TP::Texto, 3},
        {"ALIQ_IPI", "IPI: Alíquota", "Normal", TP::Decimal, 0},
        {"ALIQUOTA_SIMPLES", "Simples Nacional: Alíquota", "Normal", TP::Decimal, 0},
        {"DIFAL_ORIGEM", "UF Origem", "DIFAL", TP::Decimal, 0},
        {"DIFAL_DESTINO", "UF Destino", "DIFAL", TP::Decimal, 0},
        {"TAXA_ENTREGA", "Taxa Entrega", "Outros", TP::Decimal, 0},
        {"PEDIDO_MINIMO", "Pedido Mínimo", "Outros", TP::Decimal, 0},
    };
    return p;
}

// Only the length decides: an empty code passes, as does one of three characters for CST and CSOSN
// or two for IPI. "40" as a CST gives the message with the list, "040" gives an empty result.
QString verificarCodigoImposto(CodigoImposto tipo, const QString& codigo) {
    const int n = static_cast<int>(codigo.size());
    switch (tipo) {
    case CodigoImposto::Cst:
        return n == 0 || n == 3 ? QString()
                                : QStringLiteral("CST inválido.\r\nSegue a lista de CST válidos\r\n") +
                                      listaCodigos(Cst, " ");
    case CodigoImposto::Csosn:
        return n == 0 || n == 3 ? QString()
                                : QStringLiteral("CSOSN inválido.\r\nSegue a lista de CSOSN válidos\r\n") +
                                      listaCodigos(Csosn, " ");
    case CodigoImposto::Ipi:
        return n == 0 || n == 2 ? QString()
                                : QStringLiteral("IPI inválido.\r\nSegue a lista de IPI válidos\r\n") +
                                      listaCodigos(Ipi, "\t");
    }
    return {};
}

// Expects bare digits. "11222333000181" becomes "11.222.333/0001-81"; a text that is not 14
// characters long, such as an 11-digit CPF or a number already formatted, comes back unchanged.
QString cnpjFormatado(const QString& cnpj) {
    if (cnpj.size() != 14)
        return cnpj;
    // The arg() overload with several strings fills the markers in one pass, so inserted text is
    // not scanned for markers again.
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(cnpj.left(2), cnpj.mid(2, 3), cnpj.mid(5, 3), cnpj.mid(8, 4), cnpj.mid(12, 2));
}

// Stops at the first problem, so the order of the checks is the order in which the user meets the
// messages. It also changes `e` (fantasia, idUf and cnpjRepresentante), and these changes stay
// even when a later check fails; the same object must be the one saved. `cidade` must hold a
// callable, since calling an empty std::function throws.
std::optional<FalhaEmpresa> validarEmpresa(Empresa& e,
                                           const std::function<std::optional<Cidade>(int)>& cidade) {
    using C = CampoEmpresa;
    // The two flags travel with the message to the caller. The checks for missing fields leave
    // both off; a wrong CNPJ or IE sets both, while a wrong CPF or an unfit logo sets only
    // `atencao`.
    auto falha = [](const QString& m, C campo, bool limpar = false, bool atencao = false) {
        return std::optional<FalhaEmpresa>(FalhaEmpresa{m, campo, limpar, atencao});
    };
    const bool fisica = e.tipo == Fisica;
    if (vazio(e.tipo))
        return falha(QStringLiteral("Selecione o tipo da pessoa!"), C::Tipo);
    if (vazio(e.razao))
        return falha(fisica ? QStringLiteral("Digite a nome!") : QStringLiteral("Digite a razão social!"),
                     C::Razao);
    // For a person the trade name is overwritten with the name, even when one was typed. Because
    // the name was checked just before, the next check can then fail only for companies.
    if (fisica)
        e.fantasia = e.razao.trimmed();
    if (vazio(e.fantasia))
        return falha(QStringLiteral("Digite o nome fantasia!"), C::Fantasia);
    if (vazio(e.email))
        return falha(QStringLiteral("Digite o E-mail!"), C::Email);
    // The trimmed text is what gets checked; e.email itself keeps its outer blanks.
    if (const QString m = ValidarEmail(e.email.trimmed()); !m.isEmpty())
        return falha(QStringLiteral("Erro: ") + m, C::Email);
    // The entries hold references to the fields of `e`, not copies, which is fine for a table that
    // lives only inside this call. Their order sets which missing field is reported first.
    const struct {
        const QString& valor;
        const char* mensagem;
        C campo;
    } obrigatorios[] = {{e.uf, "Selecione a UF!", C::Uf},
                        {e.cep, "Digite o CEP!", C::Cep},
                        {e.endereco, "Digite o Endereço!", C::Endereco},
                        {e.numero, "Digite o número!", C::Numero},
                        {e.bairro, "Digite o Bairro!", C::Bairro},
                        {e.cidade, "Digite a Cidade!", C::Cidade}};
    for (const auto& o : obrigatorios)
        if (vazio(o.valor))
            return falha(QString::fromUtf8(o.mensagem), o.campo);
    if (e.idCidade == 0)
        return falha(QStringLiteral("Digite o Código da cidade!"), C::CodigoCidade);
    // A non-zero code is not enough: the city must be found, because its state code is needed
    // further down.
    const std::optional<Cidade> c = cidade(e.idCidade);
    if (!c)
        return falha(
            QStringLiteral("Código da cidade inválido ou não existe!\r\nVerifique se a tabela Cidades "
                           "está atualizada.\r\nEntre em contato com o suporte técnico."),
            C::CodigoCidade);
    // Below zero is the mark ler() sets for a null country column, so it is reported as missing; a
    // stored or typed zero is reported as invalid by the next check.
    if (e.codigoPais < 0)
        return falha(QStringLiteral("Digite o código do país!"), C::Pais);
    if (e.codigoPais == 0)
        return falha(QStringLiteral("Código da país inválido!\r\nEntre em contato com o suporte técnico."),
                     C::Pais);
    // The state code follows the city's state (and the state chosen, at the save).
    if (c->codUf > 0)
        e.idUf = c->codUf;
    // The same field holds the CPF of a person and the CNPJ of a company; only the wording
    // differs.
    if (vazio(e.cnpj))
        return falha(fisica ? QStringLiteral("Digite o CPF!") : QStringLiteral("Digite o CNPJ!"), C::Cnpj);
    if (vazio(e.fone))
        return falha(QStringLiteral("Digite o telefone!"), C::Fone);
    // The checks work on a stripped copy and leave the typed punctuation in `e`; gravar() strips
    // it again for the column.
    const QString documento = semPontuacao(e.cnpj);
    if (fisica) {
        if (const QString m = ValidarCPF(documento); !m.isEmpty())
            return falha(m, C::Cnpj, false, true);
    } else {
        // This one number is accepted without ValidarCNPJ(); the IE and tax regime checks below
        // still apply to it.
        if (documento != QLatin1String("11111111111111"))
            if (const QString m = ValidarCNPJ(documento); !m.isEmpty())
                return falha(m, C::Cnpj, true, true);
        if (vazio(e.ie))
            return falha(QStringLiteral("Digite a Inscrição Estadual!"), C::Ie);
        // The registration is checked against the state, which is why the UF has to be known to be
        // filled in by this point.
        if (const QString m = ValidarIE(e.ie.trimmed(), e.uf.trimmed()); !m.isEmpty())
            return falha(m, C::Ie, true, true);
        if (e.crt == 0)
            return falha(QStringLiteral("Selecione o Regime Tributário!"), C::Crt);
    }
    // Filled in here because gravar() would turn an empty text into null.
    if (vazio(e.cnpjRepresentante))
        e.cnpjRepresentante = QStringLiteral("00000000000000");
    // A company without a logo skips this step.
    if (!e.logomarca.isEmpty()) {
        QBuffer b(&e.logomarca);
        QImageReader leitor(&b);
        // QImageReader opens the buffer itself and takes the size without a full decode by this
        // code. Data it can't recognise gives an invalid size and ends in the same message as a
        // large image; 600 x 600 passes, 601 x 10 does not.
        const QSize t = leitor.size();
        if (!t.isValid() || t.width() > 600 || t.height() > 600)
            return falha(QStringLiteral("Tamanho da logomarca deve ser no máximo 600 x 600px!"), C::Logo,
                         false, true);
    }
    return std::nullopt;
}

CadastroEmpresas::CadastroEmpresas(Conexao& conexao) : m_conexao(conexao) {}

// An empty text lists the companies with a code above zero, sorted by the searched column. A code
// is matched exactly, the other columns with LIKE.
std::vector<LinhaEmpresa> CadastroEmpresas::pesquisar(ColunaEmpresa coluna, const QString& texto,
                                                      bool porParte) {
    // Indexed by the numeric value of ColunaEmpresa, so this order must match the order of that
    // enum; a new enum value needs its entry here or the access runs past the end.
    static const char* const colunas[] = {"CODIGO", "FANTASIA", "RAZAO", "CIDADE", "CNPJ", "IE"};
    const QString nome = QLatin1String(colunas[static_cast<int>(coluna)]);
    QString filtro;
    QVariant valor;
    const QString t = texto.trimmed();
    if (!t.isEmpty()) {
        if (coluna == ColunaEmpresa::Codigo) {
            bool ok = false;
            const qint64 n = t.toLongLong(&ok);
            // Text that is not a number can't match a code, so the result is empty and no query
            // runs.
            if (!ok)
                return {};
            filtro = QStringLiteral(" AND CODIGO = :V");
            valor = n;
        } else {
            // Searching inside the text applies to FANTASIA, RAZAO and CIDADE only. There "ana"
            // becomes "%ana%" with porParte and "ana%" without; CNPJ and IE always match from the
            // start.
            const bool parte =
                porParte && (coluna == ColunaEmpresa::Fantasia || coluna == ColunaEmpresa::Razao ||
                             coluna == ColunaEmpresa::Cidade);
            filtro = QStringLiteral(" AND %1 LIKE :V").arg(nome);
            valor = (parte ? QStringLiteral("%") : QString()) + t + QStringLiteral("%");
        }
    }
    // The fixed condition leaves out codes of zero or less and lets the optional filter simply
    // begin with AND. Only names from the array above are joined into the SQL; the user's text
    // goes in as a bound value.
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, FANTASIA, RAZAO, CIDADE, CNPJ, IE FROM EMPRESA "
                                         "WHERE CODIGO > 0%1 ORDER BY %2")
                              .arg(filtro, nome));
    // The marker :V exists only when there is a filter, so binding follows the same condition.
    if (!filtro.isEmpty())
        c.bind(QStringLiteral(":V"), valor);
    c.executar();
    std::vector<LinhaEmpresa> r;
    while (c.proximo())
        r.push_back({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                     c.texto(QStringLiteral("FANTASIA")), c.texto(QStringLiteral("RAZAO")),
                     c.texto(QStringLiteral("CIDADE")), c.texto(QStringLiteral("CNPJ")),
                     c.texto(QStringLiteral("IE"))});
    return r;
}

// Only a stored "N" turns the option off; a company that is not found, or another value in the
// column, gives true.
bool CadastroEmpresas::pesquisaPorParte(int empresa) {
    Consulta c(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), empresa).executar();
    return !c.proximo() || c.texto(QStringLiteral("PESQUISA_POR_PARTE")) != QLatin1String("N");
}

// Prepares a record in memory without inserting the company; gravar() does that when it sees
// `nova`. The code is obtained here already, so it can be shown before saving.
Empresa CadastroEmpresas::nova() {
    Empresa e;
    e.nova = true;
    e.codigo = static_cast<int>(proximaChave(m_conexao, QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")));
    const Valores padrao = padraoEmpresa();
    // Finds a default by column name, so the order of padraoEmpresa() doesn't matter. A column
    // without a default yields a null value, which toInt() turns into 0 and toString() into an
    // empty text.
    auto de = [&padrao](const char* coluna) {
        for (const auto& [c, v] : padrao)
            if (c == QLatin1String(coluna))
                return v;
        return QVariant();
    };
    e.crt = de("CRT").toInt();
    e.codigoPais = de("CODIGO_PAIS").toInt();
    e.obsCarne = de("OBS_CARNE").toString();
    // Pushes a value for each entry, null ones included; skipping one would shift the later values
    // to the wrong columns.
    for (const Parametro& p : parametrosEmpresa())
        e.parametros.push_back(de(p.coluna));
    return e;
}

// Gives nullopt when the code has no row. The query takes whole rows, so a new entry in the column
// tables needs no change here.
std::optional<Empresa> CadastroEmpresas::ler(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    Empresa e;
    e.codigo = codigo;
    for (const Coluna& col : ColunasTexto)
        e.*col.texto = c.texto(QLatin1String(col.nome));
    for (const ColunaInteira& col : ColunasInteiras)
        e.*col.valor = c.valor(QLatin1String(col.nome)).toInt();
    // Must follow the loop above, where a null became 0. The -1 lets validarEmpresa() tell an
    // unset country from a zero, and gravar() writes it back as null.
    if (c.nulo(QStringLiteral("CODIGO_PAIS")))
        e.codigoPais = -1;
    e.logomarca = c.valor(QStringLiteral("LOGOMARCA")).toByteArray();
    for (const Parametro& p : parametrosEmpresa())
        e.parametros.push_back(c.valor(QLatin1String(p.coluna)));
    return e;
}

// Expects an Empresa already passed through validarEmpresa(), as it checks nothing itself. It
// collects columns and values once, then uses them for either the insert or the update, and
// commits the company, its tax rows and the IBGE codes together.
void CadastroEmpresas::gravar(const Empresa& e, const std::vector<ImpostoSituacao>& impostos) {
    Parametros valores;
    QStringList colunas;
    // Keeps both lists in step: "CRT" goes into the column list and ":CRT" becomes the name of its
    // value.
    auto por = [&](const QString& coluna, const QVariant& v) {
        colunas << coluna;
        valores.push_back({QLatin1Char(':') + coluna, v});
    };
    for (const Coluna& col : ColunasTexto) {
        QString v = e.*col.texto;
        if (QLatin1String(col.nome) == QLatin1String("CNPJ"))
            v = semPontuacao(v);
        // Empty texts are saved as null, except TIPO, which is written as it stands.
        por(QLatin1String(col.nome), QLatin1String(col.nome) == QLatin1String("TIPO") ? v : nulo(v));
    }
    // Turns both 0 and the -1 of an unset country into null, so reading and saving a company
    // leaves a null country null.
    for (const ColunaInteira& col : ColunasInteiras)
        por(QLatin1String(col.nome), e.*col.valor > 0 ? QVariant(e.*col.valor) : QVariant());
    por(QStringLiteral("LOGOMARCA"), e.logomarca.isEmpty() ? QVariant() : QVariant(e.logomarca));
    const auto& ps = parametrosEmpresa();
    // Bounded by both lists: when `parametros` is shorter, the remaining columns are not mentioned
    // and an update leaves them as they were.
    for (size_t i = 0; i < ps.size() && i < e.parametros.size(); ++i)
        por(QLatin1String(ps[i].coluna), e.parametros[i]);

    Transacao t(m_conexao);
    if (e.nova) {
        Valores informados;
        // inserirEmpresa() receives plain column names, so the leading colon is cut off: ":CRT"
        // becomes "CRT".
        for (const auto& [nome, v] : valores)
            informados.push_back({nome.mid(1), v});
        inserirEmpresa(m_conexao, e.codigo, informados);
    } else {
        QStringList sets;
        for (const QString& c : colunas)
            sets << c + QStringLiteral(" = :") + c;
        // Added after the SET list is built from `colunas`, so the key is only used in the WHERE.
        // Its own name keeps it apart from the column markers, and the code of a company is not
        // changed by a save.
        valores.push_back({QStringLiteral(":CODIGO_CHAVE"), e.codigo});
        m_conexao.executar(QStringLiteral("UPDATE EMPRESA SET %1 WHERE CODIGO = :CODIGO_CHAVE")
                               .arg(sets.join(QStringLiteral(", "))),
                           valores);
    }
    // An empty list gives equal start and end pointers and no update. Only existing rows change,
    // matched by company and code together; SIGLA and DESCRICAO are not written back, and empty
    // fields become null.
    for (const ImpostoSituacao* imposto = impostos.data(); imposto != impostos.data() + impostos.size();
         ++imposto)
        m_conexao.executar(
            QStringLiteral(
                "UPDATE PRODUTO_IMPOSTOS_PADRAO SET CFOP_DENTRO = :CFOP_DENTRO, CFOP_FORA = :CFOP_FORA, "
                "CST_DENTRO = :CST_DENTRO, CST_FORA = :CST_FORA, CSOSN_DENTRO = :CSOSN_DENTRO, "
                "CSOSN_FORA = :CSOSN_FORA, ALIQ_ICMS_P_DENTRO = :AD, ALIQ_ICMS_P_FORA = :AF, "
                "CSTIPI = :CSTIPI WHERE EMPRESA = :E AND CODIGO = :C"),
            {{QStringLiteral(":CFOP_DENTRO"), nulo(imposto->cfopDentro)},
             {QStringLiteral(":CFOP_FORA"), nulo(imposto->cfopFora)},
             {QStringLiteral(":CST_DENTRO"), nulo(imposto->cstDentro)},
             {QStringLiteral(":CST_FORA"), nulo(imposto->cstFora)},
             {QStringLiteral(":CSOSN_DENTRO"), nulo(imposto->csosnDentro)},
             {QStringLiteral(":CSOSN_FORA"), nulo(imposto->csosnFora)},
             {QStringLiteral(":AD"), nulo(imposto->aliqDentro)},
             {QStringLiteral(":AF"), nulo(imposto->aliqFora)},
             {QStringLiteral(":CSTIPI"), nulo(imposto->cstIpi)},
             {QStringLiteral(":E"), e.codigo},
             {QStringLiteral(":C"), imposto->codigo}});
    // Runs after the company row is written and before the commit, so what it does on this
    // connection belongs to the same save.
    preencherCodigosIbge(m_conexao, e.codigo, pastaPrograma());
    t.commit();
}

std::vector<Cidade> CadastroEmpresas::cidades() {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO, UF, CODUF FROM CIDADE ORDER BY DESCRICAO"));
    c.executar();
    std::vector<Cidade> r;
    while (c.proximo())
        r.push_back({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                     c.texto(QStringLiteral("DESCRICAO")), c.texto(QStringLiteral("UF")),
                     static_cast<int>(c.inteiro(QStringLiteral("CODUF")))});
    return r;
}

// Gives nullopt for an unknown code, which validarEmpresa() and the fill methods rely on to tell a
// listed city from a number merely typed.
std::optional<Cidade> CadastroEmpresas::cidade(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO, UF, CODUF FROM CIDADE WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return Cidade{codigo, c.texto(QStringLiteral("DESCRICAO")), c.texto(QStringLiteral("UF")),
                  static_cast<int>(c.inteiro(QStringLiteral("CODUF")))};
}

std::vector<Pais> CadastroEmpresas::paises() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, NOME FROM PAISES ORDER BY NOME"));
    c.executar();
    std::vector<Pais> r;
    while (c.proximo())
        r.push_back({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("NOME"))});
    return r;
}

// Compares in capitals on both sides, so "Campinas" with "sp" finds CAMPINAS in SP. Returns 0 when
// nothing matches, the same value that stands for "no city" in Empresa.
int CadastroEmpresas::codigoIbge(const QString& nome, const QString& uf) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 CODIGO FROM CIDADE WHERE UPPER(DESCRICAO) = :N AND UF = :U"));
    c.bind(QStringLiteral(":N"), nome.trimmed().toUpper()).bind(QStringLiteral(":U"), uf.trimmed().toUpper());
    c.executar();
    return c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))) : 0;
}

// Reading can write: a company without tax rows gets the default set first. A caller therefore
// must not treat this as a pure query.
std::vector<ImpostoSituacao> CadastroEmpresas::impostos(int empresa) {
    // A lambda because the same read is needed twice, before and after the defaults are created.
    auto ler = [this, empresa] {
        Consulta c(
            m_conexao,
            QStringLiteral("SELECT * FROM PRODUTO_IMPOSTOS_PADRAO WHERE EMPRESA = :E ORDER BY CODIGO"));
        c.bind(QStringLiteral(":E"), empresa).executar();
        std::vector<ImpostoSituacao> r;
        while (c.proximo()) {
            auto t = [&c](const char* n) { return c.texto(QLatin1String(n)); };
            r.push_back({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), t("SIGLA"), t("DESCRICAO"),
                         t("CFOP_DENTRO"), t("CFOP_FORA"), t("CST_DENTRO"), t("CST_FORA"), t("CSOSN_DENTRO"),
                         t("CSOSN_FORA"), t("CSTIPI"), t("ALIQ_ICMS_P_DENTRO"), t("ALIQ_ICMS_P_FORA")});
        }
        return r;
    };
    std::vector<ImpostoSituacao> r = ler();
    if (!r.empty())
        return r;
    // Reached only when the first read found nothing. The new rows are committed before the second
    // read, which returns them with the codes gravar() later needs for its updates.
    Transacao t(m_conexao);
    criarImpostosPadrao(m_conexao, empresa);
    t.commit();
    return ler();
}

// Overwrites name, address and e-mail with what the search found, even where it found an empty
// text. An invalid number throws before `e` is touched. When the city is unknown the message is
// returned, but the other fields stay filled, idCidade is 0 and idUf keeps its former value.
QString CadastroEmpresas::preencherPorCnpj(Empresa& e, TDMRotinas& rotinas) {
    const QString numero = semPontuacao(e.cnpj);
    if (const QString m = ValidarCNPJ(numero); !m.isEmpty())
        throw Erro(m);
    // Pessoa belongs to `rotinas` and outlives the call, so it is emptied first; otherwise data
    // from an earlier search could remain in fields the new one doesn't fill.
    rotinas.Pessoa.Clear();
    rotinas.BuscaCNPJ(numero);
    const TPessoa& p = rotinas.Pessoa;
    // Capitals come before the cut because upper-casing can lengthen a text ("ß" becomes "SS");
    // the other way round the result could exceed the limit.
    e.razao = p.razao.toUpper().left(50);
    e.fantasia = p.fantasia.toUpper().left(50);
    e.endereco = p.logradouro.toUpper().left(50);
    e.numero = p.numero.toUpper().left(10);
    e.bairro = p.bairro.toUpper().left(35);
    e.cidade = p.municipio.toUpper().left(35);
    e.uf = p.uf.toUpper().trimmed().left(2);
    // Keeps digits only, so "12345-678" becomes "12345678".
    e.cep = ApenasDigitos(p.cep).left(8);
    e.email = p.email.toUpper().left(100);
    // Uses the city and state already normalised above, so it has to come after those assignments.
    e.idCidade = codigoIbge(e.cidade, e.uf);
    if (e.idCidade == 0)
        return QStringLiteral("Cidade não localizada!\r\nEntre em contato com o suporte técnico.");
    if (const auto c = cidade(e.idCidade))
        e.idUf = c->codUf;
    return {};
}

// Fills the address from a CEP answer and leaves number, complement and contact data alone. As in
// preencherPorCnpj(), an unknown city returns a message while the address fields stay filled.
QString CadastroEmpresas::preencherPorCep(Empresa& e, const EnderecoCep& a) {
    // The trim removes the leading blank left when the street type is empty: "" and "Rua A" give
    // "RUA A".
    e.endereco = (a.tipoLogradouro + QLatin1Char(' ') + a.logradouro).trimmed().toUpper().left(50);
    e.bairro = a.bairro.toUpper().left(35);
    e.cidade = a.cidade.toUpper().left(35);
    e.uf = a.uf.toUpper().left(2);
    bool ok = false;
    // Three cases follow: a numeric code is taken, a non-numeric one becomes 0 and ends in the
    // message, and a blank one leads to a search by city name and state.
    e.idCidade = a.ibge.trimmed().toInt(&ok);
    if (!ok)
        e.idCidade = 0;
    if (a.ibge.trimmed().isEmpty())
        e.idCidade = codigoIbge(e.cidade, e.uf);
    // The code is confirmed against CIDADE even when the service supplied it, since the state code
    // comes from that row. With 0 the query is skipped.
    const auto c = e.idCidade != 0 ? cidade(e.idCidade) : std::nullopt;
    if (!c)
        return QStringLiteral("Cidade não localizada!\r\nEntre em contato com o suporte técnico.");
    e.idUf = c->codUf;
    return {};
}

QString urlCep() {
    // The installation settings file ([CEP] Url).
    QSettings ini(pastaPrograma() + QStringLiteral("/Configuracoes.ini"), QSettings::IniFormat);
    // The built-in address applies only when the key is missing from the file. Its %1 is the place
    // where consultarCep() puts the digits.
    return ini.value(QStringLiteral("CEP/Url"), QStringLiteral("https://viacep.com.br/ws/%1/json/"))
        .toString();
}

// Tells two outcomes apart: nullopt means the service answered that it has no such CEP, while a
// malformed CEP, a failed request or an unreadable answer throws Erro.
std::optional<EnderecoCep> consultarCep(const QString& cep, const QString& url) {
    const QString digitos = ApenasDigitos(cep);
    if (digitos.size() != 8)
        throw Erro(QStringLiteral("CEP inválido: %1").arg(cep));
    // An address passed by the caller takes precedence over the settings file.
    const QString modelo = url.isEmpty() ? urlCep() : url;
    http::Pedido pedido;
    // Accepts both styles of address: "x/%1/json" gives "x/12345678/json", and "x/" without a
    // marker gives "x/12345678".
    pedido.url = modelo.contains(QLatin1String("%1")) ? modelo.arg(digitos) : modelo + digitos;
    http::Opcoes opcoes;
    opcoes.respostaMaxima = 64 * 1024;
    // Unencrypted HTTP is allowed only when enderecoLocal() accepts the host; this must be set
    // after the address is complete, since the host is taken from it.
    opcoes.permitirHttp = http::enderecoLocal(QUrl(pedido.url).host());
    http::Resposta resposta;
    try {
        resposta = http::clientePadrao()->enviar(pedido, opcoes);
    } catch (const http::Erro& e) {
        // Turned into Erro so that callers handle this failure like the others thrown here; the
        // technical detail goes on its own line.
        throw Erro(e.mensagem() + QStringLiteral("\r\nDetalhe: ") + e.detalhe());
    }
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.corpo);
    // Text that is not JSON parses to a null document and ends here too, as does an array. The
    // HTTP status is not judged at this point, only shown in the message.
    if (!doc.isObject())
        throw Erro(QStringLiteral("Resposta inválida do serviço de CEP (HTTP %1).").arg(resposta.status));
    const QJsonObject o = doc.object();
    // Services differ in key names and types. The second key is tried only when the first is
    // absent, not when it is empty; numbers become text, so an "ibge" sent as 3550308 or "3550308"
    // reads the same, and a missing key gives an empty text.
    auto texto = [&o](const char* a, const char* b = nullptr) {
        QJsonValue v = o.value(QLatin1String(a));
        if (v.isUndefined() && b)
            v = o.value(QLatin1String(b));
        return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
    };
    // Covers several ways of saying "not found": "erro" as true or as the text "true", "resultado"
    // as 0 or "0", or an answer with neither state nor city. A missing "resultado" reads as empty,
    // not "0", so it does not count as a failure.
    if (o.value(QLatin1String("erro")).toVariant().toBool() || texto("resultado") == QLatin1String("0") ||
        (texto("uf").isEmpty() && texto("cidade", "localidade").isEmpty()))
        return std::nullopt;
    // The values are assigned by position, so this order must follow the members of EnderecoCep.
    return EnderecoCep{texto("tipo_logradouro"),      texto("logradouro"), texto("bairro"),
                       texto("cidade", "localidade"), texto("uf"),         texto("ibge")};
}

} // namespace ortaga::admin
