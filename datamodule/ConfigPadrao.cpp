/*
 * Supplies the rows a new company needs and the lookups that go with them: default settings, tax
 * lines, IBGE state and city codes, and stored passwords. Defaults are built as lists of column
 * and value, overlaid with what the caller gives, and written by one generic INSERT that first
 * checks text lengths. EMPRESA has to be written before VENDAS_PARAMETROS, which takes its UF from
 * there. City codes come from the CIDADE table first and from the installed municipality list
 * second, and a hit in the list also fills the table. Password columns are named in one fixed
 * list, which both guards the SQL built from column names and keeps their values out of error
 * messages.
 */
#include "ConfigPadrao.h"

#include "Erro.h"
#include "FiltroSql.h"
#include "Programa.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

namespace ortaga::admin {

namespace {

// For literals with accents, which are UTF-8 bytes in the source; reading them as Latin-1 would
// garble them.
QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// Text values longer than their column are refused with a message naming the column, before the engine's
// plain truncation error (a deep program folder makes the default document folders too long).
void exigirTamanhos(const Conexao& conexao, const QString& tabela, const Valores& valores) {
    // The lookup is by exact name, so column names must be spelled as the catalogue stores them. A
    // column that is not found there is not checked and is left to the engine.
    const QHash<QString, int> tamanhos = tamanhosTexto(conexao, tabela);
    for (const auto& [coluna, valor] : valores) {
        const auto it = tamanhos.constFind(coluna);
        // Only values held as QString are measured; numbers and dates pass. A text of exactly the
        // column's length is accepted. For a password column the message keeps the name and the
        // limit but leaves the value out.
        if (it != tamanhos.cend() && valor.typeId() == QMetaType::QString && valor.toString().size() > *it)
            throw Erro(QString::fromUtf8("O valor de %1.%2 tem mais de %3 caracteres:\r\n%4")
                           .arg(tabela, coluna)
                           .arg(*it)
                           .arg(colunaSecreta(tabela, coluna) ? QString() : valor.toString()));
    }
}

// Builds the statement from the list, so the order of the columns and that of the markers stay in
// step: CRT and CFOP give "(CRT, CFOP) VALUES (:P1, :P2)". The table name is inserted as it
// stands, so callers pass a fixed name.
void inserir(Conexao& conexao, const QString& tabela, const Valores& valores) {
    exigirTamanhos(conexao, tabela, valores);
    QStringList colunas;
    QStringList marcadores;
    Parametros p;
    for (const auto& [coluna, valor] : valores) {
        // A column name cannot be bound as a parameter and becomes part of the SQL text, hence the
        // check before it is used.
        exigirIdentificador(coluna);
        // Numbered from the parameters collected so far: the first marker is :P1, and no two are
        // alike.
        const QString m = QStringLiteral(":P%1").arg(p.size() + 1);
        colunas << coluna;
        marcadores << m;
        p.emplace_back(m, valor);
    }
    conexao.executar(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabela, colunas.join(QLatin1String(", ")), marcadores.join(QLatin1String(", "))),
        p);
}

// Lays one list over another and returns the result; the caller's base stays unchanged because it
// is taken by value. A column already in the base keeps its place and gets the new value, others
// are added at the end. With CRT = 1 in the base, "crt" = 3 gives a single CRT = 3.
Valores sobrepor(Valores base, const Valores& por) {
    for (const auto& [coluna, valor] : por) {
        const QString c = coluna.toUpper();
        // Only the overlaid name is put in upper case, so the base must already be in upper case;
        // otherwise the same column would end up in the INSERT twice.
        auto it = std::find_if(base.begin(), base.end(), [&](const auto& par) { return par.first == c; });
        if (it != base.end())
            it->second = valor;
        else
            base.emplace_back(c, valor);
    }
    return base;
}

// Called before any SQL is built from the two names. Since it accepts only the fixed pairs of
// colunasSecretas, no other text can get into the statements of gravarSegredo and lerSegredo.
void exigirSecreta(const QString& tabela, const QString& coluna) {
    if (!colunaSecreta(tabela, coluna))
        throw Erro(QStringLiteral("%1.%2 não é uma coluna de senha das configurações").arg(tabela, coluna));
}

} // namespace

// Holds no CODIGO, name or address: inserirEmpresa adds the code, and the rest has to come from
// the caller's values. FUNDACAO is the day of the call, so the list is built anew each time and
// not kept in a static.
Valores padraoEmpresa() {
    const QString S = QStringLiteral("S");
    const QString N = QStringLiteral("N");
    return {
        {QStringLiteral("CODIGO_PAIS"), 1058},
        {QStringLiteral("FUNDACAO"), QDate::currentDate()},
        {QStringLiteral("USU_CAD"), 0},
        {QStringLiteral("USU_ATU"), 0},
        // tax regime and the tax codes proposed for new products
        {QStringLiteral("CRT"), 1},
        {QStringLiteral("CFOP"), QStringLiteral("5102")},
        {QStringLiteral("CST_ICMS"), QStringLiteral("041")},
        {QStringLiteral("CSOSN"), QStringLiteral("102")},
        {QStringLiteral("ALIQ_ICMS"), 0},
        {QStringLiteral("CFOP_EXTERNO"), QStringLiteral("6102")},
        {QStringLiteral("CST_EXTERNO"), QStringLiteral("041")},
        {QStringLiteral("CSOSN_EXTERNO"), QStringLiteral("102")},
        {QStringLiteral("ALIQ_ICMS_EXTERNO"), 0},
        {QStringLiteral("CST_ENTRADA"), QStringLiteral("07")},
        {QStringLiteral("CST_SAIDA"), QStringLiteral("07")},
        {QStringLiteral("ALIQ_PIS"), 0},
        {QStringLiteral("ALIQ_COF"), 0},
        {QStringLiteral("CST_IPI"), QStringLiteral("53")},
        {QStringLiteral("ALIQ_IPI"), 0},
        {QStringLiteral("DIFAL_ORIGEM"), 0},
        {QStringLiteral("DIFAL_DESTINO"), 100},
        {QStringLiteral("RECOLHE_FCP"), N},
        {QStringLiteral("USA_CREDITO_SIMPLES"), N},
        {QStringLiteral("PUXA_CFOP_PRODUTO"), N},
        {QStringLiteral("INFORMAR_GTIN"), S},
        {QStringLiteral("ATIVAR_REFORMA"), N},
        {QStringLiteral("RESPONSAVEL_TECNICO"), N},
        // numbering and fiscal documents
        {QStringLiteral("NFE_SERIE"), 1},
        {QStringLiteral("N_INICIAL_NFE"), 1},
        {QStringLiteral("USAR_NUMERO_INICIAL"), N},
        {QStringLiteral("N_INICIAL_NFCE"), 1},
        {QStringLiteral("ULTIMONSU"), QStringLiteral("0")},
        {QStringLiteral("ENVIAR_EMAIL_NFE"), N},
        {QStringLiteral("SEGUNDA_VIA_NFCE"), N},
        {QStringLiteral("EXIBE_ESTOQUE_FISCAL"), N},
        {QStringLiteral("BAIXAR_ESTOQUE_NFE"), N},
        {QStringLiteral("NT_COMPRA_IMP_CUSTO"), N},
        {QStringLiteral("RATEAR_FRETE"), N},
        {QStringLiteral("AUTO_CADASTRO_PRODUTO"), N},
        {QStringLiteral("LUCRO_PADRAO"), 0},
        // chart of accounts and cash links
        {QStringLiteral("ID_CAIXA_GERAL"), 1},
        {QStringLiteral("ID_PLANO_TRANSFERENCIA_C"), 3},
        {QStringLiteral("ID_PLANO_TRANSFERENCIA_D"), 4},
        {QStringLiteral("ID_PLANO_VENDA"), 2},
        {QStringLiteral("ID_PLANO_TAXA_CARTAO"), 8},
        {QStringLiteral("ID_PLANO_CONTA_DEVOLUCAO"), 9},
        {QStringLiteral("ID_PLA_CONTA_FICHA_CLI"), 10},
        {QStringLiteral("ID_PLANO_CONTA_RETIRADA"), 11},
        {QStringLiteral("ID_PLANO_ABERTURA"), 14},
        {QStringLiteral("ID_PLANO_COMPRA"), 15},
        {QStringLiteral("ID_PLANO_BOLETO"), 16},
        {QStringLiteral("COD_FPG_DINHEIRO"), 1},
        {QStringLiteral("EMPRESA_PADRAO"), 1},
        // sale and point-of-sale rules
        {QStringLiteral("USA_PDV"), S},
        {QStringLiteral("BLOQUEAR_ESTOQUE_NEGATIVO"), N},
        {QStringLiteral("CHECA_ESTOQUE_FISCAL"), S},
        {QStringLiteral("CAIXA_RAPIDO"), N},
        {QStringLiteral("DESCONTO_PROD_PROMO"), N},
        {QStringLiteral("TABELA_PRECO"), N},
        {QStringLiteral("EXCLUI_PDV"), N},
        {QStringLiteral("BLOQUEAR_PRECO"), S},
        {QStringLiteral("EXIBE_RESUMO_CAIXA"), S},
        {QStringLiteral("TRANSPORTADORA"), N},
        {QStringLiteral("LER_PESO"), N},
        {QStringLiteral("CHECA_LIMITE"), N},
        {QStringLiteral("HABILITA_DESCONTO_PDV"), S},
        {QStringLiteral("HABILITA_ACRESCIMO"), S},
        {QStringLiteral("DESCONTO_ITEM_PDV"), N},
        {QStringLiteral("DESCONTO_MAXIMO"), 0},
        {QStringLiteral("ACRESCIMO_MAXIMO"), 0},
        {QStringLiteral("PAGAMENTO_DINHEIRO"), S},
        {QStringLiteral("LANCAR_CARTAO_CR"), S},
        {QStringLiteral("LANCAR_CARTAO_CREDITO"), S},
        {QStringLiteral("TRANSMITIR_CARTAO_AUTO"), N},
        {QStringLiteral("MOSTRA_RATEIO"), S},
        {QStringLiteral("OCULTAR_SALDO_ANTERIOR"), N},
        {QStringLiteral("SERVIDOR_SMTP_PROPRIO"), N},
        {QStringLiteral("PESQUISA_POR_PARTE"), S},
        {QStringLiteral("BLOQUEAR_CPF"), S},
        {QStringLiteral("CARENCIA_JUROS"), 0},
        {QStringLiteral("JUROS_DIA"), 0},
        {QStringLiteral("PRAZO_MAXIMO"), 1},
        {QStringLiteral("LIMITE_DIARIO"), 1},
        {QStringLiteral("TAXA_ENTREGA"), 0},
        {QStringLiteral("PEDIDO_MINIMO"), 0},
        {QStringLiteral("OBS_CARNE"), s("OBRIGADO PELA PREFERÊNCIA!")},
        {QStringLiteral("LOJA_ROUPA"), N}, // clothing orders instead of service orders
        // kind of business and switches without a control on the register
        {QStringLiteral("RESTAURANTE"), N},
        {QStringLiteral("FARMACIA"), N},
        {QStringLiteral("VENDA_SEMENTE"), N},
        {QStringLiteral("PESQUISA_REFERENCIA"), N},
        {QStringLiteral("MULTI_IDIOMA"), N},
        {QStringLiteral("REPLICAR_DADOS"), N},
        {QStringLiteral("EXIBE_F3"), S},
        {QStringLiteral("EXIBE_F4"), S},
        {QStringLiteral("IMP_F5"), N},
        {QStringLiteral("IMP_F6"), N},
        {QStringLiteral("RECIBO_VIAS"), N},
        {QStringLiteral("CAIXA_UNICO"), N},
        {QStringLiteral("MOSTRA_RESUMO_CAIXA"), S},
    };
}

namespace {
// Declared ahead because the public function below calls it before its definition. Both
// declarations sit in the unnamed namespace and so mean the same function.
Valores padraoVendasParametrosAbsolutos(int empresa, const QString& uf, const QString& pastaPrograma);
} // namespace

// Builds the list with full paths first and converts afterwards, so that colunaCaminhoDoPrograma
// alone decides which columns are stored relative. A path column it does not name keeps its full
// path.
Valores padraoVendasParametros(int empresa, const QString& uf, const QString& pastaPrograma) {
    Valores v = padraoVendasParametrosAbsolutos(empresa, uf, pastaPrograma);
    // The NFC-e and NF-e folders and the certificate are kept relative to the program folder: every terminal
    // reads them against its own.
    for (auto& [coluna, valor] : v)
        if (colunaCaminhoDoPrograma(coluna))
            valor = caminhoGuardado(valor.toString(), pastaPrograma);
    return v;
}

namespace {
// The columns with full paths, before any conversion. Use padraoVendasParametros for values that
// are to be stored.
Valores padraoVendasParametrosAbsolutos(int empresa, const QString& uf, const QString& pastaPrograma) {
    const QString S = QStringLiteral("S");
    const QString N = QStringLiteral("N");
    const QDir pasta(pastaPrograma);
    // Joins a folder to the program folder and tidies the result: with "C:/App", "NFCe/xml" gives
    // "C:/App/NFCe/xml". It only forms the name and creates nothing on disk.
    auto sob = [&](const char* relativo) {
        return QDir::cleanPath(pasta.filePath(QString::fromLatin1(relativo)));
    };
    // The libraries this build has (OpenSSL: 1, 1, libcurl over OpenSSL: 3, libxml2: 4) and the schema
    // package the set-up installs beside the program.
    const QString schemas = pastaSchemasNFe(pastaPrograma);
    return {
        {QStringLiteral("EMPRESA"), empresa},
        {QStringLiteral("AMBIENTE"), 1},
        {QStringLiteral("UF"), uf},
        {QStringLiteral("MODELODF"), 1},
        {QStringLiteral("VERSAODF"), 3},
        {QStringLiteral("VERSAONFE"), 3},
        {QStringLiteral("VERSAOQRCODE"), 2},
        {QStringLiteral("FORMAEMISSAO"), 0},
        {QStringLiteral("SERIE"), QStringLiteral("1")},
        {QStringLiteral("SERIE_NFE"), 1},
        {QStringLiteral("AGUARDAR"), 5},
        {QStringLiteral("TENTATIVAS"), 5},
        {QStringLiteral("INTERVALO"), 10},
        {QStringLiteral("AJUSTARAUTO"), S},
        {QStringLiteral("VISUALIZAR"), N},
        {QStringLiteral("SALVARARQUIVO"), N},
        {QStringLiteral("SALVARSOAP"), N},
        {QStringLiteral("SALVARGERAL"), N},
        {QStringLiteral("FORMATOALERTA"),
         QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.")},
        {QStringLiteral("ATUALIZARXML"), S},
        {QStringLiteral("VISUALIZAERROSCHEMA"), N},
        {QStringLiteral("RETIRARACENTOS"), S},
        {QStringLiteral("TIPO_EMISSAO"), 1},
        {QStringLiteral("CRYPTLIB"), QStringLiteral("1")},
        {QStringLiteral("HTTPLIB"), QStringLiteral("3")},
        {QStringLiteral("XMLSIGN"), QStringLiteral("4")},
        {QStringLiteral("SSL_TIPO"), 5},
        {QStringLiteral("EMAILSSL"), N},
        {QStringLiteral("PATHSALVAR"), sob("NFCe/xml")},
        {QStringLiteral("PATHSCHEMAS"), schemas},
        {QStringLiteral("PATHNFE"), sob("NFCe/enviadas")},
        {QStringLiteral("PATHCAN"), sob("NFCe/Cancelamento")},
        {QStringLiteral("PATHINUTI"), sob("NFCe/Inutilizacao")},
        {QStringLiteral("PATHEVENTO"), sob("NFCe/Evento")},
        {QStringLiteral("PATHPDF"), sob("NFCe/PDF")},
        {QStringLiteral("PATHSALVARNFE"), sob("NFE/Xml")},
        {QStringLiteral("PATHSCHEMAS_NFE"), schemas},
        {QStringLiteral("PATHENVIADA_NFE"), sob("NFE/enviadas")},
        {QStringLiteral("PATHCAN_NFE"), sob("NFE/Cancelamento")},
        {QStringLiteral("PATHCCE_NFE"), sob("NFE/CCe")},
        {QStringLiteral("PATHINUTI_NFE"), sob("NFE/Inutilizacao")},
        {QStringLiteral("PATHEVENTO_NFE"), sob("NFE/Evento")},
        {QStringLiteral("PATHPDF_NFE"), sob("NFE/PDF")},
        // CT-e and MDF-e: series 1, the current layouts (VERSAO_CTE other than 0 and 1 is 4.00; MDFE_VERSAO 1
        // is 3.00) and the schema packages the set-up installs.
        {QStringLiteral("CTE_SERIE"), QStringLiteral("1")},
        {QStringLiteral("VERSAO_CTE"), 2},
        {QStringLiteral("PATH_SCHEMA_CTE"), pastaSchemasCTe(pastaPrograma)},
        {QStringLiteral("PATH_ENVIADAS_CTE"), sob("CTe/enviadas")},
        {QStringLiteral("PATH_CCE_CTE"), sob("CTe/CCe")},
        {QStringLiteral("PATH_INU_CTE"), sob("CTe/Inutilizacao")},
        {QStringLiteral("PATH_EVENTO_CTE"), sob("CTe/Evento")},
        {QStringLiteral("PATH_PDF_CTE"), sob("CTe/PDF")},
        {QStringLiteral("MDFE_SERIE"), 1},
        {QStringLiteral("MDFE_VERSAO"), 1},
        {QStringLiteral("MDFE_PATH_SCHEMA"), pastaSchemasMDFe(pastaPrograma)},
        {QStringLiteral("MDFE_PATH_SALVAR"), sob("MDFe/Xml")},
        {QStringLiteral("MDFE_PATH_MDFE"), sob("MDFe/enviadas")},
        {QStringLiteral("MDFE_PATH_EVENTO"), sob("MDFe/Evento")},
        {QStringLiteral("MDFE_PATH_PDF"), sob("MDFe/PDF")},
        {QStringLiteral("PASTA_CFE_VENDA"), sob("CFe/Venda")},
        {QStringLiteral("PASTA_CFE_CANCELAMENTO"), sob("CFe/Cancelamento")},
        {QStringLiteral("PASTA_CFE_ENVIO"), sob("CFe/Envio")},
        {QStringLiteral("PASTA_CFE_PDF"), sob("CFe/PDF")},
        {QStringLiteral("PASTA_CFE_SCHEMA"), sob("CFe/Schemas")},
        {QStringLiteral("PASTAMENSAL"), S},
        {QStringLiteral("LITERAL"), N},
        {QStringLiteral("EMISSAOPATHNFE"), N},
        {QStringLiteral("SALVARPATHEVENTO"), N},
        {QStringLiteral("SEPARARPORCNPJ"), S},
        {QStringLiteral("SEPARARPORMODELO"), N},
        {QStringLiteral("CLIENTE_PADRAO"), 1},
        {QStringLiteral("VENDEDOR_PADRAO"), 1},
        {QStringLiteral("PESQUISA"), s("DESCRIÇÃO")},
        {QStringLiteral("FAZENTREGA"), N},
    };
}
} // namespace

// Built on the first call and shared from then on, so the returned reference stays valid. The
// texts are UTF-8 and have to go through s() before they are bound, as criarImpostosPadrao does.
const std::vector<ImpostoPadrao>& impostosPadrao() {
    static const std::vector<ImpostoPadrao> linhas{
        {1, "T", "TRIBUTADO"},
        {2, "F", "SUBSTITUIÇÃO TRIBUTARIA"},
        {3, "I", "ISENTO"},
        {4, "N", "NÃO TRIBUTADO"},
    };
    return linhas;
}

// Checks nothing about an existing company; a code already in use is left for the database to
// refuse.
void inserirEmpresa(Conexao& conexao, int codigo, const Valores& informados) {
    Valores v = sobrepor(padraoEmpresa(), informados);
    // Overlaid last, so the codigo argument wins even when the caller's values contain a CODIGO of
    // their own.
    v = sobrepor(std::move(v), {{QStringLiteral("CODIGO"), codigo}});
    inserir(conexao, QStringLiteral("EMPRESA"), v);
}

// Returns false and changes nothing when the company already has its row, so it can be called
// again without overwriting settings. It does not commit; that is left to the caller.
bool criarParametrosEmpresa(Conexao& conexao, int empresa, const QString& pastaPrograma,
                            const Valores& informados) {
    Consulta existe(conexao, QStringLiteral("SELECT COUNT(*) FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    existe.bind(QStringLiteral(":E"), empresa).executar();
    if (existe.proximo() && existe.valor(0).toLongLong() > 0)
        return false;
    Consulta uf(conexao, QStringLiteral("SELECT UF FROM EMPRESA WHERE CODIGO = :E"));
    uf.bind(QStringLiteral(":E"), empresa).executar();
    // The company must already be stored for its state to be found. Without an EMPRESA row the
    // parameters are still created, with an empty UF.
    const QString estado = uf.proximo() ? uf.texto(QStringLiteral("UF")) : QString();
    // The caller's values are laid over after the defaults were made relative, so a folder given
    // in informados is stored exactly as passed.
    inserir(conexao, QStringLiteral("VENDAS_PARAMETROS"),
            sobrepor(padraoVendasParametros(empresa, estado, pastaPrograma), informados));
    return true;
}

// Writes the lines of impostosPadrao for one company and returns how many were added. One existing
// line is enough to return 0: a partly filled set is taken as the user's own and not completed.
int criarImpostosPadrao(Conexao& conexao, int empresa) {
    Transacao t(conexao);
    Consulta existe(conexao,
                    QStringLiteral("SELECT COUNT(*) FROM PRODUTO_IMPOSTOS_PADRAO WHERE EMPRESA = :E"));
    existe.bind(QStringLiteral(":E"), empresa).executar();
    if (existe.proximo() && existe.valor(0).toLongLong() > 0)
        return 0;
    // The codes 1 to 4 repeat for every company, so CODIGO alone does not identify a line; EMPRESA
    // goes with it.
    for (const auto& linha : impostosPadrao())
        conexao.executar(
            QStringLiteral("INSERT INTO PRODUTO_IMPOSTOS_PADRAO (CODIGO, EMPRESA, SIGLA, DESCRICAO) "
                           "VALUES (:C, :E, :S, :D)"),
            {{QStringLiteral(":C"), linha.codigo},
             {QStringLiteral(":E"), empresa},
             {QStringLiteral(":S"), s(linha.sigla)},
             {QStringLiteral(":D"), s(linha.descricao)}});
    // One commit after the loop, so the lines become permanent together and not one by one.
    t.commit();
    return static_cast<int>(impostosPadrao().size());
}

// Accepts blanks and lower case, so " pr " gives 41. The result is 0 for an empty or unknown
// abbreviation, which callers here treat as no state.
int codigoUfIbge(const QString& uf) {
    static const QHash<QString, int> codigos{
        {QStringLiteral("RO"), 11}, {QStringLiteral("AC"), 12}, {QStringLiteral("AM"), 13},
        {QStringLiteral("RR"), 14}, {QStringLiteral("PA"), 15}, {QStringLiteral("AP"), 16},
        {QStringLiteral("TO"), 17}, {QStringLiteral("MA"), 21}, {QStringLiteral("PI"), 22},
        {QStringLiteral("CE"), 23}, {QStringLiteral("RN"), 24}, {QStringLiteral("PB"), 25},
        {QStringLiteral("PE"), 26}, {QStringLiteral("AL"), 27}, {QStringLiteral("SE"), 28},
        {QStringLiteral("BA"), 29}, {QStringLiteral("MG"), 31}, {QStringLiteral("ES"), 32},
        {QStringLiteral("RJ"), 33}, {QStringLiteral("SP"), 35}, {QStringLiteral("PR"), 41},
        {QStringLiteral("SC"), 42}, {QStringLiteral("RS"), 43}, {QStringLiteral("MS"), 50},
        {QStringLiteral("MT"), 51}, {QStringLiteral("GO"), 52}, {QStringLiteral("DF"), 53}};
    return codigos.value(uf.trimmed().toUpper(), 0);
}

namespace {

// A city name as compared: no accents, upper case, one blank between words, apostrophes and dashes as blanks.
QString nomeComparado(const QString& nome) {
    QString r;
    // Form D splits an accented letter into the plain letter and its mark, and the marks are then
    // dropped. Without this step "Ã" would stay one character and never equal "A".
    for (const QChar c : nome.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        r += c.isLetterOrNumber() ? c.toUpper() : QChar(u' ');
    }
    // Merges the blanks that replaced punctuation and trims the ends: "Olho-d'Água" becomes "OLHO
    // D AGUA", the same as "olho d agua". A name of punctuation only comes out empty.
    return r.simplified();
}

struct Municipio {
    int codigo;
    QString nome;
};

struct MunicipioUf {
    int codigo;
    QString nome;
    QString uf;
};

// The installed list's cities whose code agrees with their state; of state `uf` only when it is given.
QList<MunicipioUf> lerMunicipiosInstalados(const QString& pastaPrograma, const QString& uf = {}) {
    // Each line holds code, name and state separated by semicolons, as in "4106902;Curitiba;PR". A
    // file that cannot be opened gives an empty list and no error, so callers must cope with
    // having no cities.
    QFile f(QDir(pastaPrograma).filePath(QStringLiteral("OrtaIBGE.txt")));
    QList<MunicipioUf> r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    // Compared byte by byte with the file, without changing case, so the state has to be passed in
    // upper case.
    const QByteArray sigla = uf.toLatin1();
    while (!f.atEnd()) {
        const QList<QByteArray> p = f.readLine().trimmed().split(';');
        if (p.size() < 3 || (!sigla.isEmpty() && p[2].trimmed() != sigla))
            continue;
        bool ok = false;
        const int codigo = p[0].trimmed().toInt(&ok);
        const QString estado = QString::fromLatin1(p[2].trimmed());
        const QString nome = QString::fromUtf8(p[1]).trimmed();
        // A municipality code has seven digits and starts with the state's two: 4106902 / 100000
        // is 41, which is PR. The same code beside SP, whose code is 35, is dropped, and so is a
        // code one digit short, since 410690 / 100000 is 4.
        if (ok && !nome.isEmpty() && codigoUfIbge(estado) > 0 && codigo / 100000 == codigoUfIbge(estado))
            r.append({codigo, nome, estado});
    }
    return r;
}

// The installed list's cities of one state.
QList<Municipio> municipiosInstalados(const QString& pastaPrograma, const QString& uf) {
    QList<Municipio> r;
    for (const MunicipioUf& m : lerMunicipiosInstalados(pastaPrograma, uf))
        r.append({m.codigo, m.nome});
    return r;
}

} // namespace

// Finds a city by name within its state, ignoring accents, case and punctuation. Returns 0 if the
// name is empty, the state is unknown or neither source has the city. A call can also write: a
// city found only in the installed list causes the whole table to be completed.
int codigoCidadeIbge(Conexao& conexao, const QString& nome, const QString& uf, const QString& pastaPrograma) {
    const QString estado = uf.trimmed().toUpper();
    const QString procurado = nomeComparado(nome);
    const int codUf = codigoUfIbge(estado);
    if (procurado.isEmpty() || codUf == 0)
        return 0;
    {
        // The names are compared here and not in SQL, because stored descriptions may differ in
        // accents or case. The block ends the query's life before the table is written further
        // down.
        Consulta c(conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM CIDADE WHERE UF = :U"));
        c.bind(QStringLiteral(":U"), estado).executar();
        while (c.proximo())
            if (nomeComparado(c.texto(QStringLiteral("DESCRICAO"))) == procurado)
                return static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    }
    const QList<Municipio> lista = municipiosInstalados(pastaPrograma, estado);
    int achado = 0;
    // Runs to the end of the list, so if two entries compare equal the last one counts.
    for (const Municipio& m : lista)
        if (nomeComparado(m.nome) == procurado)
            achado = m.codigo;
    if (achado == 0)
        return 0;
    // Ensures that the code handed back also has its row in CIDADE, for registers that list cities
    // from the table.
    completarCidadesInstaladas(conexao, pastaPrograma);
    return achado;
}

// Adds the listed cities whose code is not yet in CIDADE and returns how many were added. Existing
// rows are never changed, even if their name differs from the list, so repeated calls add nothing
// new.
int completarCidadesInstaladas(Conexao& conexao, const QString& pastaPrograma) {
    const QList<MunicipioUf> lista = lerMunicipiosInstalados(pastaPrograma);
    // Without a list there is nothing to add, and the table is not even read.
    if (lista.isEmpty())
        return 0;
    // Loading the codes once replaces a query per city, which matters for a list of several
    // thousand entries.
    QSet<qint64> presentes;
    {
        Consulta c(conexao, QStringLiteral("SELECT CODIGO FROM CIDADE"));
        c.executar();
        while (c.proximo())
            presentes.insert(c.inteiro(QStringLiteral("CODIGO")));
    }
    Transacao t(conexao);
    // Prepared once and bound again for each city. Inside this function the name hides the helper
    // inserir, so neither the length check nor the generated markers apply here.
    Consulta inserir(
        conexao,
        QStringLiteral("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (:C, :D, :CU, :U)"));
    int inseridas = 0;
    for (const MunicipioUf& m : lista) {
        if (presentes.contains(m.codigo))
            continue;
        // Remembered at once, so a code that appears twice in the file is inserted only the first
        // time.
        presentes.insert(m.codigo);
        // The name is cut to 35 characters to fit the column. A city cut this way no longer equals
        // its full name when codigoCidadeIbge searches the table, and is then found through the
        // installed list.
        inserir.bind(QStringLiteral(":C"), m.codigo)
            .bind(QStringLiteral(":D"), m.nome.left(35))
            .bind(QStringLiteral(":CU"), codigoUfIbge(m.uf))
            .bind(QStringLiteral(":U"), m.uf)
            .executar();
        ++inseridas;
    }
    t.commit();
    return inseridas;
}

// Fills ID_UF and ID_CIDADE of one company from its state and city names. The result tells only
// whether the EMPRESA row was updated: false also covers an unknown company, and cities may have
// been added to the table all the same.
bool preencherCodigosIbge(Conexao& conexao, int empresa, const QString& pastaPrograma) {
    // The registers list every state's cities, whatever the company's.
    completarCidadesInstaladas(conexao, pastaPrograma);
    Consulta e(conexao, QStringLiteral("SELECT UF, CIDADE, ID_UF, ID_CIDADE FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), empresa).executar();
    if (!e.proximo())
        return false;
    const QString uf = e.texto(QStringLiteral("UF"));
    const int idUf = codigoUfIbge(uf);
    // A null column reads as 0 here, the same value that stands for "not found" in the checks
    // below.
    const int idUfGravado = e.valor(QStringLiteral("ID_UF")).toInt();
    const int idCidadeGravado = e.valor(QStringLiteral("ID_CIDADE")).toInt();
    // A city code already stored is kept and not looked up again, even if the city name has
    // changed since. The state code, in contrast, is always worked out anew from UF.
    const int idCidade =
        idCidadeGravado > 0 ? idCidadeGravado
                            : codigoCidadeIbge(conexao, e.texto(QStringLiteral("CIDADE")), uf, pastaPrograma);
    // Nothing is written unless at least one code was found and differs from the stored one. With
    // UF "PR", a stored 41 and a city that cannot be found, the row stays as it is; with a null
    // ID_UF it is updated.
    if ((idUf == 0 || idUf == idUfGravado) && (idCidade == 0 || idCidade == idCidadeGravado))
        return false;
    // A code that was not found is written back with the value read above, so a null stays null
    // and does not become 0.
    conexao.executar(
        QStringLiteral("UPDATE EMPRESA SET ID_UF = :U, ID_CIDADE = :C WHERE CODIGO = :E"),
        {{QStringLiteral(":U"), idUf > 0 ? QVariant(idUf) : e.valor(QStringLiteral("ID_UF"))},
         {QStringLiteral(":C"), idCidade > 0 ? QVariant(idCidade) : e.valor(QStringLiteral("ID_CIDADE"))},
         {QStringLiteral(":E"), empresa}});
    return true;
}

// CONFIG is one row for the whole installation, so any existing row means there is nothing to do.
// gravarSegredo depends on this row, since it only updates and never inserts.
bool criarConfigGlobal(Conexao& conexao) {
    Consulta existe(conexao, QStringLiteral("SELECT COUNT(*) FROM CONFIG"));
    existe.executar();
    if (existe.proximo() && existe.valor(0).toLongLong() > 0)
        return false;
    conexao.executar(QStringLiteral("INSERT INTO CONFIG (VERSAO) VALUES (500)"));
    return true;
}

// The ciphered text is what reaches the database, never the plain one. Table and column may be
// given in any case. The row must already exist, and the commit is left to the caller.
void gravarSegredo(Conexao& conexao, const QString& tabela, const QString& coluna, int empresa,
                   const QString& claro) {
    exigirSecreta(tabela, coluna);
    const QString t = tabela.toUpper();
    const QString c = coluna.toUpper();
    const QString valor = cifrarSegredo(claro);
    int linhas = 0;
    // CONFIG has no company, so empresa is ignored for it and the UPDATE needs no condition.
    if (t == QLatin1String("CONFIG"))
        linhas = conexao.executar(QStringLiteral("UPDATE CONFIG SET %1 = :V").arg(c),
                                  {{QStringLiteral(":V"), valor}});
    else
        linhas = conexao.executar(QStringLiteral("UPDATE %1 SET %2 = :V WHERE EMPRESA = :E").arg(t, c),
                                  {{QStringLiteral(":V"), valor}, {QStringLiteral(":E"), empresa}});
    // An UPDATE that matches no row is no error for the database. Raising one here stops the
    // caller from believing the password was stored.
    if (linhas == 0)
        throw Erro(QStringLiteral("Configurações não encontradas para gravar a senha (%1).").arg(c));
}

// Returns the plain text, or an empty string when the row does not exist, so a caller cannot tell
// a missing row from an empty password by the result alone.
QString lerSegredo(const Conexao& conexao, const QString& tabela, const QString& coluna, int empresa) {
    exigirSecreta(tabela, coluna);
    const QString t = tabela.toUpper();
    const QString c = coluna.toUpper();
    Consulta q(conexao);
    if (t == QLatin1String("CONFIG")) {
        q.preparar(QStringLiteral("SELECT FIRST 1 %1 FROM CONFIG").arg(c));
    } else {
        q.preparar(QStringLiteral("SELECT %1 FROM %2 WHERE EMPRESA = :E").arg(c, t));
        q.bind(QStringLiteral(":E"), empresa);
    }
    q.executar();
    if (!q.proximo())
        return QString();
    // The column decides which older storage form decifrarSegredo is told to expect.
    return decifrarSegredo(q.texto(c), formaAntiga(c));
}

// Reads a stored time that may be in seconds or in milliseconds: up to 999 it counts as seconds,
// from 1000 on as milliseconds. So 5 gives 5000, 999 gives 999000 and 1000 stays 1000. Zero is a
// valid value and gives 0, not the default.
int tempoEmMs(const QVariant& valor, int padraoMs) {
    bool ok = false;
    // For null the conversion is not run and ok stays false, so null, empty and non-numeric text
    // all lead to padraoMs.
    const int n = valor.isNull() ? 0 : valor.toString().trimmed().toInt(&ok);
    if (!ok)
        return padraoMs;
    return n > 999 ? n : n * 1000;
}

// Reads the declared lengths from Firebird's system tables, in characters and not in bytes. The
// type filter keeps CHAR and VARCHAR, so numbers, dates and blobs have no entry. The table name is
// compared as stored, normally in upper case; an unknown one gives an empty result and no error.
QHash<QString, int> tamanhosTexto(const Conexao& conexao, const QString& tabela) {
    Consulta c(
        conexao,
        QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME = :T AND F.RDB$FIELD_TYPE IN (14, 37)"));
    c.bind(QStringLiteral(":T"), tabela).executar();
    QHash<QString, int> tamanhos;
    // System names are padded with blanks; untrimmed they would not match the keys that
    // exigirTamanhos looks up.
    while (c.proximo())
        tamanhos.insert(c.valor(0).toString().trimmed(), c.valor(1).toInt());
    return tamanhos;
}

// The one list of password columns. A column added here is accepted by gravarSegredo and
// lerSegredo and has its value left out of the length error. Names must be entered in upper case,
// because lookups convert to upper case first.
const QStringList& colunasSecretas(const QString& tabela) {
    static const QHash<QString, QStringList> colunas{
        {QStringLiteral("VENDAS_PARAMETROS"),
         {QStringLiteral("TOKEN"), QStringLiteral("CSRT"), QStringLiteral("PROXY_SENHA"),
          QStringLiteral("SENHACERTIFICADO"), QStringLiteral("EMAILSENHA"),
          QStringLiteral("CODIGO_ATIVACAO")}},
        {QStringLiteral("CONFIG"), {QStringLiteral("SENHA_APP"), QStringLiteral("FTP_SENHA")}},
    };
    // Static because the function returns a reference; a local empty list would be gone by the
    // time the caller reads it.
    static const QStringList nenhuma;
    const auto it = colunas.constFind(tabela.toUpper());
    return it == colunas.cend() ? nenhuma : *it;
}

bool colunaSecreta(const QString& tabela, const QString& coluna) {
    return colunasSecretas(tabela).contains(coluna.toUpper());
}

// Tells how values of a column were kept in the older form: EMAILSENHA and SENHA_APP as
// Embaralhada, any other as Clara. It does not check that the column is a password column.
FormaAntiga formaAntiga(const QString& coluna) {
    const QString c = coluna.toUpper();
    return c == QLatin1String("EMAILSENHA") || c == QLatin1String("SENHA_APP") ? FormaAntiga::Embaralhada
                                                                               : FormaAntiga::Clara;
}

} // namespace ortaga::admin
