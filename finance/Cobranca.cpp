/*
 * Turns a company's receivables (CRECEBER) into bank slips and into remittance files for the bank,
 * and e-mails slips as PDF. Everything starts from the company's CBR_CONFIG row: ConfigurarBoleta
 * joins it with the company's data and emitir builds numbers and barcodes from it. A remittance
 * goes novaRemessa, gravarRemessa, incluirTitulos, gerarArquivo, in that order, and ends with
 * marcarProcessada or cancelarRemessa. Its titles are tied to it by the UUID stored on each
 * receivable, while CBR_REMESSA_TITULOS keeps the copy the file is written from.
 */
#include "Cobranca.h"

#include "AuxiliaresFinanceiros.h"
#include "Email.h"
#include "EmailEmpresa.h"
#include "Erro.h"
#include "Programa.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace ortaga::financeiro {

namespace {

const QString kSemConfig = QStringLiteral("Configuração da cobrança não foi efetuada, favor corrigir.");

// Keeps only the digits, in their order: "01310-100" becomes "01310100". Text without a digit
// gives an empty string, which tituloDaRemessa then refuses as a document number.
QString digitosCobranca(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// A text that goes into a mail header or a one-line field: line breaks and other control characters out.
QString umaLinha(const QString& s) {
    // Each control character becomes a blank instead of vanishing, so words on two lines stay
    // apart; simplified() then joins runs of blanks and trims the ends. "Casa\r\nAzul" becomes
    // "Casa  Azul" and then "Casa Azul".
    QString r;
    for (QChar c : s)
        r += c.unicode() < 0x20 || c.unicode() == 0x7f ? QLatin1Char(' ') : c;
    return r.simplified();
}

// Cut to whole seconds: milliseconds are not written. An invalid QDateTime gives an empty string,
// so callers pass a date that is set.
QString dataHoraSql(const QDateTime& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Shared by lerConfig and ConfigurarBoleta, whose queries both bring all columns of CBR_CONFIG.
// Columns are read by name, so a query that picks its own columns must include each one used here.
// Bank code, agency and slip number stay as raw values, so that gravarConfig can bind them again
// without a conversion.
ConfigCobranca lerLinhaConfig(const Consulta& c) {
    ConfigCobranca r;
    r.empresa = static_cast<int>(c.inteiro(QStringLiteral("ID_EMPRESA")));
    r.direnvia = c.texto(QStringLiteral("DIRENVIA"));
    r.dirrecebe = c.texto(QStringLiteral("DIRRECEBE"));
    r.dirrecebebkp = c.texto(QStringLiteral("DIRRECEBEBKP"));
    r.cnab = c.texto(QStringLiteral("CNAB"));
    r.tipoCobranca = c.texto(QStringLiteral("TIPOCOBRANCA"));
    r.codBanco = c.valor(QStringLiteral("CODBANCO"));
    r.agencia = c.valor(QStringLiteral("AGENCIA"));
    r.agenciaD = c.texto(QStringLiteral("AGENCIAD"));
    r.conta = c.texto(QStringLiteral("CONTA"));
    r.contaDig = c.texto(QStringLiteral("CONTADIG"));
    r.codCedente = c.texto(QStringLiteral("CODCEDENTE"));
    r.convenio = c.texto(QStringLiteral("CONVENIO"));
    r.carteira = c.texto(QStringLiteral("CARTEIRA"));
    r.modalidade = c.texto(QStringLiteral("MODALIDADE"));
    r.especieDoc = c.texto(QStringLiteral("ESPECIEDOC"));
    r.cobMoeda = c.texto(QStringLiteral("COBMOEDA"));
    r.cobAceite = c.texto(QStringLiteral("COBACEITE"));
    r.localPagto = c.texto(QStringLiteral("LOCALPAGTO"));
    r.instrucao1 = c.texto(QStringLiteral("INSTRUCAO1"));
    r.instrucao2 = c.texto(QStringLiteral("INSTRUCAO2"));
    r.numeroBoleto = c.valor(QStringLiteral("NUMERO_BOLETO"));
    r.tarifa = c.moeda(QStringLiteral("VLRTARIFABOLETA"));
    return r;
}

// Must hold every column that lerLinhaRemessa reads; a field added there needs its column here
// too. ARQUIVO, the full content of the generated file, is left out so that listing remittances
// does not load it.
const QString kColunasRemessa = QStringLiteral(
    "ID_CBR_REMESSA, ID_CBR_REMESSA_UUID, ID_EMPRESA, DATA, IDBANCO, AGENCIA, AGENCIA_DIGITO, CONTA, "
    "CONTA_DIGITO, CODIGO_CEDENTE, CONVENIO, MODALIDADE, CARTEIRA, LOCAL_DE_PAGAMENTO, MENSAGEM, INSTRUCAO1, "
    "INSTRUCAO2, DATA_GERACAO, LOCAL_ARQUIVO, DATA_PROC_BANCO, CANCELADA, NUMERO_ARQUIVO");

// The dates come out as invalid QDateTime values while their columns are empty; cancelarRemessa
// relies on that to tell whether the bank has processed the remittance.
RemessaCobranca lerLinhaRemessa(const Consulta& c) {
    RemessaCobranca r;
    r.id = c.inteiro(QStringLiteral("ID_CBR_REMESSA"));
    r.uuid = c.texto(QStringLiteral("ID_CBR_REMESSA_UUID"));
    r.empresa = static_cast<int>(c.inteiro(QStringLiteral("ID_EMPRESA")));
    r.data = c.valor(QStringLiteral("DATA")).toDateTime();
    r.idBanco = c.valor(QStringLiteral("IDBANCO"));
    r.agencia = c.texto(QStringLiteral("AGENCIA"));
    r.agenciaDigito = c.texto(QStringLiteral("AGENCIA_DIGITO"));
    r.conta = c.texto(QStringLiteral("CONTA"));
    r.contaDigito = c.texto(QStringLiteral("CONTA_DIGITO"));
    r.codigoCedente = c.texto(QStringLiteral("CODIGO_CEDENTE"));
    r.convenio = c.texto(QStringLiteral("CONVENIO"));
    r.modalidade = c.texto(QStringLiteral("MODALIDADE"));
    r.carteira = c.texto(QStringLiteral("CARTEIRA"));
    r.localPagamento = c.texto(QStringLiteral("LOCAL_DE_PAGAMENTO"));
    r.mensagem = c.texto(QStringLiteral("MENSAGEM"));
    r.instrucao1 = c.texto(QStringLiteral("INSTRUCAO1"));
    r.instrucao2 = c.texto(QStringLiteral("INSTRUCAO2"));
    r.dataGeracao = c.valor(QStringLiteral("DATA_GERACAO")).toDateTime();
    r.localArquivo = c.texto(QStringLiteral("LOCAL_ARQUIVO"));
    r.numeroArquivo = static_cast<int>(c.inteiro(QStringLiteral("NUMERO_ARQUIVO")));
    r.dataProcBanco = c.valor(QStringLiteral("DATA_PROC_BANCO")).toDateTime();
    // Only an exact "S" counts as cancelled; an empty column reads as not cancelled, although
    // remessas() would leave such a row out because it asks for 'N'.
    r.cancelada = c.texto(QStringLiteral("CANCELADA")) == QLatin1String("S");
    return r;
}

} // namespace

Cobranca::Cobranca(Conexao& conexao, int empresa) : m_conexao(conexao), m_empresa(empresa) {}

// The session is kept by address and not copied, so it must outlive this object.
Cobranca::Cobranca(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(&sessao) {}

// A company without settings is a normal answer here, not an error: the result is empty and the
// caller decides. novaRemessa turns it into an exception.
std::optional<ConfigCobranca> Cobranca::lerConfig() {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM CBR_CONFIG WHERE ID_EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresaAtual()).executar();
    if (!c.proximo())
        return std::nullopt;
    return lerLinhaConfig(c);
}

// Returns suggested settings without saving them; gravarConfig does that. It does touch the disk,
// because the three folders it suggests are created here and ConfigurarBoleta later insists that
// the remittance and return folders exist. mkpath accepts folders that are already there, so
// calling this again does no harm.
ConfigCobranca Cobranca::configNova(int empresa, const QString& pastaPrograma) {
    const QDir programa(pastaPrograma);
    for (const char* p : {"Boleto", "Boleto/Remessa", "Boleto/Retorno", "Boleto/Backup"})
        programa.mkpath(QLatin1String(p));
    ConfigCobranca c;
    c.empresa = empresa;
    // Stored in the platform's own form, since users see and edit these paths: on Windows
    // "C:/Loja/Boleto/Remessa" is kept as "C:\Loja\Boleto\Remessa".
    c.direnvia = QDir::toNativeSeparators(programa.filePath(QStringLiteral("Boleto/Remessa")));
    c.dirrecebe = QDir::toNativeSeparators(programa.filePath(QStringLiteral("Boleto/Retorno")));
    c.dirrecebebkp = QDir::toNativeSeparators(programa.filePath(QStringLiteral("Boleto/Backup")));
    c.localPagto = QStringLiteral("PAGAR EM QUALQUER BANCO OU NAS CASAS LOTERICAS");
    c.cnab = QStringLiteral("CNAB 240");
    return c;
}

void Cobranca::gravarConfig(const ConfigCobranca& c) {
    Transacao t(m_conexao);
    // MATCHING (ID_EMPRESA) makes one statement serve the first save and later ones, and keeps a
    // single settings row per company. An empresa of 0 means "not filled in" and falls back to the
    // current company; any other number is used as given, even when it differs from the current
    // one.
    m_conexao.executar(
        QStringLiteral(
            "UPDATE OR INSERT INTO CBR_CONFIG (ID_EMPRESA, DIRENVIA, DIRRECEBE, DIRRECEBEBKP, CNAB, "
            "TIPOCOBRANCA, "
            "CODBANCO, AGENCIA, AGENCIAD, CONTA, CONTADIG, CODCEDENTE, CONVENIO, CARTEIRA, MODALIDADE, "
            "ESPECIEDOC, COBMOEDA, COBACEITE, LOCALPAGTO, INSTRUCAO1, INSTRUCAO2, VLRTARIFABOLETA, "
            "NUMERO_BOLETO) "
            "VALUES (:E, :DIRENVIA, :DIRRECEBE, :DIRBKP, :CNAB, :TIPO, :BANCO, :AGENCIA, :AGENCIAD, :CONTA, "
            ":CONTADIG, :CEDENTE, :CONVENIO, :CARTEIRA, :MODALIDADE, :ESPECIE, :MOEDA, :ACEITE, :LOCAL, :I1, "
            ":I2, "
            ":TARIFA, :NUMERO) MATCHING (ID_EMPRESA)"),
        {{QStringLiteral(":E"), c.empresa ? c.empresa : empresaAtual()},
         {QStringLiteral(":DIRENVIA"), c.direnvia},
         {QStringLiteral(":DIRRECEBE"), c.dirrecebe},
         {QStringLiteral(":DIRBKP"), c.dirrecebebkp},
         {QStringLiteral(":CNAB"), c.cnab},
         {QStringLiteral(":TIPO"), c.tipoCobranca},
         {QStringLiteral(":BANCO"), c.codBanco},
         {QStringLiteral(":AGENCIA"), c.agencia},
         {QStringLiteral(":AGENCIAD"), c.agenciaD},
         {QStringLiteral(":CONTA"), c.conta},
         {QStringLiteral(":CONTADIG"), c.contaDig},
         {QStringLiteral(":CEDENTE"), c.codCedente},
         {QStringLiteral(":CONVENIO"), c.convenio},
         {QStringLiteral(":CARTEIRA"), c.carteira},
         {QStringLiteral(":MODALIDADE"), c.modalidade},
         {QStringLiteral(":ESPECIE"), c.especieDoc},
         {QStringLiteral(":MOEDA"), c.cobMoeda},
         {QStringLiteral(":ACEITE"), c.cobAceite},
         {QStringLiteral(":LOCAL"), c.localPagto},
         {QStringLiteral(":I1"), c.instrucao1},
         {QStringLiteral(":I2"), c.instrucao2},
         {QStringLiteral(":TARIFA"), c.tarifa.toString(2)},
         {QStringLiteral(":NUMERO"), c.numeroBoleto}});
    t.commit();
}

// Gathers what slips and files need, or throws. The join is an inner one, so a missing settings
// row and a missing company both end in the same message. emitir and gerarArquivo call it afresh
// each time, so a change in the settings takes effect on the next run.
ConfiguracaoBoleta Cobranca::ConfigurarBoleta() {
    Consulta c(m_conexao,
               QStringLiteral(
                   "SELECT C.*, E.RAZAO AS EMP_RAZAOSOCIAL, E.CNPJ AS EMP_CNPJ, E.ENDERECO AS EMP_RUA, "
                   "E.NUMERO AS EMP_NUMERO, E.COMPLEMENTO AS EMP_COMPLEMENTO, E.BAIRRO AS EMP_BAIRRO, "
                   "E.CIDADE, E.UF AS EMP_UF, E.CEP AS EMP_CEP, E.FONE AS EMP_TELEFONE "
                   "FROM CBR_CONFIG C JOIN EMPRESA E ON E.CODIGO = C.ID_EMPRESA WHERE C.ID_EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresaAtual()).executar();
    if (!c.proximo())
        throw Erro(kSemConfig);
    ConfiguracaoBoleta r;
    r.config = lerLinhaConfig(c);
    // Layout and bank are not stored as such: they are worked out from the texts CNAB and
    // TIPOCOBRANCA, so editing those texts changes how later slips and files are built.
    r.layout = boleto::layoutDe(r.config.cnab);
    r.banco = boleto::bancoDoTipo(r.config.tipoCobranca);
    boleto::Cedente& ced = r.cedente;
    ced.nome = c.texto(QStringLiteral("EMP_RAZAOSOCIAL"));
    ced.cnpjCpf = c.texto(QStringLiteral("EMP_CNPJ"));
    // Blanks around these codes are removed because the codes go into numbers whose length
    // matters; a stray blank would count as a character.
    ced.codigoCedente = r.config.codCedente.trimmed();
    ced.convenio = r.config.convenio.trimmed();
    ced.modalidade = r.config.modalidade.trimmed();
    ced.agencia = r.config.agencia.toString().trimmed();
    ced.agenciaDigito = r.config.agenciaD.trimmed();
    ced.conta = r.config.conta.trimmed();
    ced.contaDigito = r.config.contaDig.trimmed();
    const QString numero = c.texto(QStringLiteral("EMP_NUMERO")).trimmed();
    // Street and number are joined only when there is a number: "RUA A" with "10" gives "RUA A,
    // 10", and with a blank number just "RUA A", without a hanging comma.
    ced.endereco =
        c.texto(QStringLiteral("EMP_RUA")) + (numero.isEmpty() ? QString() : QStringLiteral(", ") + numero);
    ced.complemento = c.texto(QStringLiteral("EMP_COMPLEMENTO"));
    ced.bairro = c.texto(QStringLiteral("EMP_BAIRRO"));
    ced.cidade = c.texto(QStringLiteral("CIDADE"));
    ced.uf = c.texto(QStringLiteral("EMP_UF"));
    ced.cep = c.texto(QStringLiteral("EMP_CEP"));
    ced.telefone = c.texto(QStringLiteral("EMP_TELEFONE"));
    r.pastaLogos = QDir(pastaPrograma()).filePath(QStringLiteral("Boleto/Logos"));
    // isDir() is false for a missing path and also for a path that names a file. The test covers
    // both folders for every caller, so emitir stops here as well, although it writes to neither
    // of them.
    if (!QFileInfo(r.config.dirrecebe).isDir())
        throw Erro(QStringLiteral("Diretório de Retorno não existe, favor verificar!\r\n\r\n") +
                   r.config.dirrecebe);
    if (!QFileInfo(r.config.direnvia).isDir())
        throw Erro(QStringLiteral("Diretório de Remessa não existe, favor verificar!\r\n\r\n") +
                   r.config.direnvia);
    return r;
}

// Returns the slips in the order of the codes received. Codes that do not belong to the current
// company are skipped without an error, so the result can hold fewer slips than were asked for; an
// empty list gives the settings and no slips. Any exception abandons the whole batch.
EmissaoBoletos Cobranca::emitir(const QList<int>& receber) {
    EmissaoBoletos e;
    // Settings first: a missing setting stops the issue before any title is numbered.
    e.configuracao = ConfigurarBoleta();
    const ConfiguracaoBoleta& cfg = e.configuracao;
    AuxiliaresFinanceiros aux(m_conexao);
    const QString sql =
        QStringLiteral("SELECT R.CODIGO, R.NBOLETO, R.DATA, R.DTVENCIMENTO, R.VALOR, P.RAZAO, P.CNPJ, "
                       "P.ENDERECO, P.NUMERO, P.BAIRRO, P.MUNICIPIO, P.UF, P.CEP, P.COMPLEMENTO, P.EMAIL1 "
                       "FROM CRECEBER R LEFT JOIN PESSOA P ON P.CODIGO = R.FKCLIENTE "
                       "WHERE R.CODIGO = :C AND R.FKEMPRESA = :E");
    // A slip charges the title's whole value: one with money already received would bill it twice.
    QStringList recebidos;
    // A separate pass over all codes, finished before the first one is numbered. If 10 is clean
    // and 11 and 12 have money received, nothing is numbered, not even 10, and the message names
    // 11 and 12 together. Codes not found for this company pass here and are skipped in the next
    // loop.
    for (int codigo : receber) {
        Consulta r(m_conexao, QStringLiteral("SELECT COALESCE(VRECEBIDO, 0) AS VRECEBIDO FROM CRECEBER WHERE "
                                             "CODIGO = :C AND FKEMPRESA = :E"));
        r.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresaAtual()).executar();
        if (r.proximo() && r.moeda(QStringLiteral("VRECEBIDO")) > Currency())
            recebidos << QStringLiteral("%1 (R$ %2 recebido)")
                             .arg(codigo)
                             .arg(r.moeda(QStringLiteral("VRECEBIDO")).rounded(2).toBrazilian(2));
    }
    if (!recebidos.isEmpty())
        throw Erro(QStringLiteral("Não é possível emitir boleto de título com valor já recebido: o boleto "
                                  "cobraria o valor inteiro do título.\r\nTítulo(s): ") +
                   recebidos.join(QStringLiteral(", ")));
    // Taken once, so that all slips of the batch carry the same processing time.
    const QDateTime agora = QDateTime::currentDateTime();
    for (int codigo : receber) {
        {
            // UpdateTipoBoleto receives only the code, not the company, so ownership has to be
            // settled first; otherwise a title of another company could be numbered. The inner
            // block ends this query before the numbering runs.
            Consulta existe(m_conexao,
                            QStringLiteral("SELECT 1 FROM CRECEBER WHERE CODIGO = :C AND FKEMPRESA = :E"));
            existe.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresaAtual()).executar();
            if (!existe.proximo())
                continue;
        }
        aux.UpdateTipoBoleto(codigo);
        // Read after the numbering, so that the number just given is seen.
        Consulta c(m_conexao, sql);
        c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresaAtual()).executar();
        if (!c.proximo())
            continue;
        BoletoEmitido b;
        b.receber = codigo;
        // A reference into b: filling t fills the slip that is appended to the result at the end
        // of the loop.
        boleto::Titulo& t = b.titulo;
        // Read as an integer and turned back into text, so the number carries no leading zeros or
        // blanks: 123 gives "123". Its length counts in the check further down.
        const QString nboleto = QString::number(c.inteiro(QStringLiteral("NBOLETO")));
        t.numeroDocumento = nboleto;
        t.dataProcessamento = agora;
        t.dataDocumento = c.valor(QStringLiteral("DATA")).toDate();
        t.vencimento = c.valor(QStringLiteral("DTVENCIMENTO")).toDate();
        t.valor = c.moeda(QStringLiteral("VALOR"));
        t.especieDoc = cfg.config.especieDoc;
        t.especieMoeda = cfg.config.cobMoeda;
        t.carteira = cfg.config.carteira.trimmed();
        t.aceite = false;
        // For bank 1 the wallet code goes in front of the slip number: wallet "17" and slip 123
        // give "17123", while other banks get "123". tituloDaRemessa applies the same rule; change
        // both together, or the printed slip and the remittance file will disagree on the number.
        t.nossoNumero = cfg.banco->numero() == 1 ? t.carteira + nboleto : nboleto;
        // The room of the bank's own number depends on the bank and the agreement.
        const int tamanho = cfg.banco->tamanhoNossoNumero(cfg.cedente);
        // The prefix counts too: "17123" takes five digits, so it passes when the bank allows five
        // or more and is refused when it allows four. Throwing is deliberate, since cutting the
        // number could make two slips share one.
        if (t.nossoNumero.size() > tamanho)
            throw Erro(QStringLiteral("Nosso Número %1 excede os %2 dígitos que o %3 aceita com esta "
                                      "configuração.")
                           .arg(t.nossoNumero)
                           .arg(tamanho)
                           .arg(cfg.banco->nome()));
        t.sacado.nome = c.texto(QStringLiteral("RAZAO"));
        t.sacado.cnpjCpf = c.texto(QStringLiteral("CNPJ"));
        t.sacado.endereco = c.texto(QStringLiteral("ENDERECO"));
        t.sacado.numero = c.texto(QStringLiteral("NUMERO"));
        t.sacado.bairro = c.texto(QStringLiteral("BAIRRO"));
        t.sacado.cidade = c.texto(QStringLiteral("MUNICIPIO"));
        t.sacado.uf = c.texto(QStringLiteral("UF"));
        t.sacado.cep = c.texto(QStringLiteral("CEP"));
        t.sacado.complemento = c.texto(QStringLiteral("COMPLEMENTO"));
        t.localPagamento = cfg.config.localPagto;
        t.mensagem = cfg.config.instrucao1;
        // Needs the title's due date, value, wallet and bank number already filled in, so it stays
        // after those assignments. The typed line is derived from the barcode and not from the
        // title again, which keeps the two in agreement.
        b.codigoBarras = boleto::codigoBarras(*cfg.banco, cfg.cedente, t);
        b.linhaDigitavel = boleto::linhaDigitavel(b.codigoBarras);
        b.nossoNumero = cfg.banco->nossoNumeroImpresso(cfg.cedente, t);
        // Name and address come from the first title that really yields a slip, which need not be
        // the first code asked for. Later titles do not change them, even when they belong to
        // another customer.
        if (e.boletos.isEmpty()) {
            e.cliente = t.sacado.nome;
            e.emailCliente = c.texto(QStringLiteral("EMAIL1"));
        }
        e.boletos << b;
    }
    return e;
}

// Sends one PDF as "Boleto.pdf" through the company's mail account. The company must have an
// e-mail of its own even when a recipient is given; without it nothing is sent and an exception
// tells the user why.
void Cobranca::EnviarEmal(const QString& endereco, const QString& cliente, const QByteArray& pdf,
                          const QString& arquivoCA) {
    Consulta e(m_conexao, QStringLiteral("SELECT RAZAO, EMAIL FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), empresaAtual()).executar();
    // The query stays on the company's row, because its RAZAO is read further down for the
    // sender's name. That point is reached only when the row was found: without a row the e-mail
    // is empty and the method has already thrown.
    const bool achou = e.proximo();
    const QString emailEmpresa = achou ? e.texto(QStringLiteral("EMAIL")).trimmed() : QString();
    if (emailEmpresa.isEmpty())
        throw Erro(QStringLiteral("A empresa não tem e-mail cadastrado: o boleto não foi enviado. Informe o "
                                  "e-mail no cadastro da empresa."));
    TEmail conta;
    TEmail::GetEmail(conta, m_conexao, empresaAtual());
    const ContaEmail smtp = conta.contaSmtp(arquivoCA);

    const QString corpo = QStringLiteral("SEGUE EM ANEXO BOLETO DE COBRANÇA");
    MensagemEmail m;
    // The name goes into a mail header, where a line break would start another header line;
    // umaLinha flattens it. The customer's name in the subject gets the same treatment.
    m.nomeRemetente = umaLinha(e.texto(QStringLiteral("RAZAO")));
    // Without a customer address the message goes to the company's own mailbox instead of failing,
    // so someone there can pass the slip on.
    m.para = (endereco.trimmed().isEmpty() ? emailEmpresa : endereco.trimmed()).toLower();
    if (!smtp.usuario.isEmpty() && smtp.usuario != m.para)
        m.copias << smtp.usuario;
    m.assunto = QStringLiteral("Boleto -") + umaLinha(cliente);
    m.texto = corpo;
    // The HTML part is the same sentence with special characters escaped, so a "<" or "&" added to
    // the text later would still show as typed.
    m.html = corpo.toHtmlEscaped();
    m.confirmacaoLeitura = true;
    m.anexos << AnexoEmail{QStringLiteral("Boleto.pdf"), pdf};
    enviarEmail(smtp, m);
}

// Builds the remittance in memory only; it has no row until gravarRemessa is called. The bank data
// are copied from the settings of this moment, so that changing the settings afterwards does not
// alter the account or agreement of a remittance already created.
RemessaCobranca Cobranca::novaRemessa() {
    const auto cfg = lerConfig();
    if (!cfg)
        throw Erro(QStringLiteral(
            "Erro, não foi localizado registro de configuração para gerar a remessa, favor conferir!"));
    RemessaCobranca r;
    r.empresa = empresaAtual();
    // The link between the remittance and its receivables, fixed before any numeric id exists. SQL
    // compares it as plain text, so its form, with braces and in capitals, must be the same
    // wherever it is stored or searched.
    r.uuid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    r.data = QDateTime::currentDateTime();
    r.idBanco = cfg->codBanco;
    r.agencia = cfg->agencia.toString().trimmed();
    r.agenciaDigito = cfg->agenciaD.trimmed();
    r.conta = cfg->conta.trimmed();
    r.contaDigito = cfg->contaDig.trimmed();
    r.codigoCedente = cfg->codCedente.trimmed();
    r.convenio = cfg->convenio.trimmed();
    r.modalidade = cfg->modalidade.trimmed();
    r.localPagamento = cfg->localPagto.trimmed();
    r.instrucao1 = cfg->instrucao1.trimmed();
    r.instrucao2 = cfg->instrucao2.trimmed();
    r.carteira = cfg->carteira.trimmed();
    return r;
}

// One more than the highest id over all companies, not just the current one: 41 gives 42. In an
// empty table MAX is null, COALESCE makes it 0 and the first id is 1. gravarRemessa calls it
// inside the transaction that inserts the row.
qint64 Cobranca::GetNewID() {
    Consulta c(m_conexao, QStringLiteral("SELECT COALESCE(MAX(ID_CBR_REMESSA), 0) + 1 FROM CBR_REMESSA"));
    c.executar();
    const qint64 id = c.proximo() ? c.valor(0).toLongLong() : 0;
    if (id <= 0)
        throw Erro(QStringLiteral("Erro na geração do identificador das Remessas!"));
    return id;
}

void Cobranca::gravarRemessa(RemessaCobranca& r) {
    // A positive id marks a remittance that is already saved. A second call does nothing, so
    // changes made to the object after saving are not written.
    if (r.id > 0)
        return;
    Transacao t(m_conexao);
    const qint64 id = GetNewID();
    // Longer texts are shortened instead of making the insert fail: agreement and beneficiary code
    // keep 10 characters, the modality 2, messages and instructions 200. gerarArquivo works from
    // the stored row, so the shortened values are the ones it uses. CANCELADA is written as 'N'
    // outright, because remessas() compares with 'N' and a null would hide the new row.
    m_conexao.executar(
        QStringLiteral(
            "INSERT INTO CBR_REMESSA (ID_CBR_REMESSA, ID_CBR_REMESSA_UUID, ID_EMPRESA, DATA, IDBANCO, "
            "AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, CODIGO_CEDENTE, CONVENIO, MODALIDADE, CARTEIRA, "
            "LOCAL_DE_PAGAMENTO, MENSAGEM, INSTRUCAO1, INSTRUCAO2, PERCENTUAL_JUROS, PERCENTUAL_MULTA, "
            "CANCELADA) VALUES (:ID, :UUID, :E, :DATA, :BANCO, :AG, :AGD, :CONTA, :CONTAD, :CED, :CONV, "
            ":MOD, :CART, :LOCAL, :MSG, :I1, :I2, 0, 0, 'N')"),
        {{QStringLiteral(":ID"), id},
         {QStringLiteral(":UUID"), r.uuid},
         {QStringLiteral(":E"), empresaAtual()},
         {QStringLiteral(":DATA"), dataHoraSql(r.data)},
         {QStringLiteral(":BANCO"), r.idBanco},
         {QStringLiteral(":AG"), r.agencia.left(15)},
         {QStringLiteral(":AGD"), r.agenciaDigito.left(3)},
         {QStringLiteral(":CONTA"), r.conta.left(20)},
         {QStringLiteral(":CONTAD"), r.contaDigito.left(3)},
         {QStringLiteral(":CED"), r.codigoCedente.left(10)},
         {QStringLiteral(":CONV"), r.convenio.left(10)},
         {QStringLiteral(":MOD"), r.modalidade.left(2)},
         {QStringLiteral(":CART"), r.carteira.left(10)},
         {QStringLiteral(":LOCAL"), r.localPagamento.left(200)},
         {QStringLiteral(":MSG"), r.mensagem.left(200)},
         {QStringLiteral(":I1"), r.instrucao1.left(200)},
         {QStringLiteral(":I2"), r.instrucao2.left(200)}});
    t.commit();
    // Set only after the commit. If the insert fails, the object keeps its unsaved state and the
    // call can be repeated; setting the id earlier would make the repeat return at once.
    r.id = id;
    r.empresa = empresaAtual();
}

// Newest first, with the id settling the order of remittances that share the same date and time.
// Cancelled ones are left out.
QList<RemessaCobranca> Cobranca::remessas() {
    Consulta c(m_conexao, QStringLiteral("SELECT ") + kColunasRemessa +
                              QStringLiteral(" FROM CBR_REMESSA WHERE ID_EMPRESA = :E AND CANCELADA = 'N' "
                                             "ORDER BY DATA DESC, ID_CBR_REMESSA DESC"));
    c.bind(QStringLiteral(":E"), empresaAtual()).executar();
    QList<RemessaCobranca> r;
    while (c.proximo())
        r << lerLinhaRemessa(c);
    return r;
}

// Unlike remessas(), this also finds cancelled remittances, so a caller that cares must look at
// the flag, as relatorio does. The id of another company's remittance gives an empty result.
std::optional<RemessaCobranca> Cobranca::remessa(qint64 id) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT ") + kColunasRemessa +
                   QStringLiteral(" FROM CBR_REMESSA WHERE ID_EMPRESA = :E AND ID_CBR_REMESSA = :ID"));
    c.bind(QStringLiteral(":E"), empresaAtual()).bind(QStringLiteral(":ID"), id).executar();
    if (!c.proximo())
        return std::nullopt;
    return lerLinhaRemessa(c);
}

// Shows the receivables as they are now, not the copy in CBR_REMESSA_TITULOS, so it also works
// before a file is generated. The left join keeps a title whose customer is missing; it is listed
// without a name.
QList<TituloRemessa> Cobranca::titulosDaRemessa(const QString& uuid) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT R.CODIGO, P.RAZAO, R.VALOR, R.DATA, R.DTVENCIMENTO, R.HISTORICO, "
                              "R.REMESSA_REENVIAR FROM CRECEBER R LEFT JOIN PESSOA P ON P.CODIGO = "
                              "R.FKCLIENTE WHERE R.ID_CBR_REMESSA_UUID = :U AND R.TIPO = 'B' ORDER BY "
                              "R.CODIGO"));
    c.bind(QStringLiteral(":U"), uuid).executar();
    QList<TituloRemessa> r;
    while (c.proximo()) {
        TituloRemessa t;
        t.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        t.razao = c.texto(QStringLiteral("RAZAO"));
        t.valor = c.moeda(QStringLiteral("VALOR"));
        t.data = c.valor(QStringLiteral("DATA")).toDate();
        t.vencimento = c.valor(QStringLiteral("DTVENCIMENTO")).toDate();
        t.historico = c.texto(QStringLiteral("HISTORICO"));
        const QString reenviar = c.texto(QStringLiteral("REMESSA_REENVIAR"));
        // Three outcomes: "S" gives "Sim", "N" gives "Não", and anything else, such as a title
        // whose flag was never set, leaves the column blank.
        t.reenvio = reenviar == QLatin1String("S")   ? QStringLiteral("Sim")
                    : reenviar == QLatin1String("N") ? QStringLiteral("Não")
                                                     : QString();
        r << t;
    }
    return r;
}

int Cobranca::incluirTitulos(const QString& uuid) {
    // A blank UUID must not reach the update: titles marked with it would still look free to the
    // COALESCE test, yet be counted as included.
    if (uuid.trimmed().isEmpty())
        return 0;
    // Takes every waiting title at once and returns how many. A title already tied to a remittance
    // is not moved. Of the free ones, REMESSA 'N' or null gets in, and REMESSA 'S' gets in only
    // with REMESSA_REENVIAR 'S': a pair of 'S' and 'N' stays out, 'S' and 'S' is taken again.
    Transacao t(m_conexao);
    // Only this company's titles: another company's slips go into its own remittances.
    const int n = m_conexao.executar(
        QStringLiteral(
            "UPDATE CRECEBER SET ID_CBR_REMESSA_UUID = :U WHERE SITUACAO = 'A' AND TIPO = 'B' AND "
            "FKEMPRESA = :E AND COALESCE(ID_CBR_REMESSA_UUID, '') = '' AND (COALESCE(REMESSA, 'N') = "
            "'N' OR REMESSA_REENVIAR = 'S')"),
        {{QStringLiteral(":U"), uuid}, {QStringLiteral(":E"), empresaAtual()}});
    t.commit();
    return n;
}

// Frees one title, and only while it is still in this remittance: if it has moved to another one
// meanwhile, the UUID no longer matches and nothing changes. The flags REMESSA and
// REMESSA_REENVIAR are left alone, which is the difference from limpar.
void Cobranca::excluirTitulo(const QString& uuid, int receber) {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE CRECEBER SET ID_CBR_REMESSA_UUID = NULL WHERE CODIGO = :C AND "
                                      "ID_CBR_REMESSA_UUID = :U"),
                       {{QStringLiteral(":C"), receber}, {QStringLiteral(":U"), uuid}});
    t.commit();
}

// Frees all slips of the remittance and sets their flags so that incluirTitulos will pick them up
// again, even those that had already gone out in a file. The remittance's own row is not touched.
void Cobranca::limpar(const QString& uuid) {
    if (uuid.trimmed().isEmpty())
        return;
    Transacao t(m_conexao);
    m_conexao.executar(
        QStringLiteral("UPDATE CRECEBER SET ID_CBR_REMESSA_UUID = NULL, REMESSA_REENVIAR = 'S', "
                       "REMESSA = 'N' WHERE ID_CBR_REMESSA_UUID = :U AND TIPO = 'B'"),
        {{QStringLiteral(":U"), uuid}});
    t.commit();
}

// The remittance is flagged and kept, not deleted. The refusals thrown inside the try are caught
// below like database errors, so the user always reads them after the same opening sentence.
void Cobranca::cancelarRemessa(qint64 id) {
    try {
        const auto r = remessa(id);
        if (!r)
            throw Erro(QStringLiteral("Remessa %1 não encontrada.").arg(id));
        // Once the bank has processed the file its titles are registered there, so the link to
        // them may no longer be undone here. marcarProcessada is what sets this date.
        if (r->dataProcBanco.isValid())
            throw Erro(QStringLiteral("Remessa já processada pelo banco."));
        // Freeing the titles and flagging the remittance belong together in one transaction: with
        // only the first done, an active remittance would be left without titles; with only the
        // second, the titles would stay tied to a cancelled one.
        Transacao t(m_conexao);
        m_conexao.executar(
            QStringLiteral("UPDATE CRECEBER SET ID_CBR_REMESSA_UUID = NULL WHERE ID_CBR_REMESSA_UUID = :U"),
            {{QStringLiteral(":U"), r->uuid}});
        m_conexao.executar(QStringLiteral("UPDATE CBR_REMESSA SET CANCELADA = 'S' WHERE ID_EMPRESA = :E AND "
                                          "ID_CBR_REMESSA = :ID"),
                           {{QStringLiteral(":E"), empresaAtual()}, {QStringLiteral(":ID"), id}});
        t.commit();
    } catch (const std::exception& e) {
        throw Erro(QStringLiteral("Ocorreu erro ao tentar cancelar a Remessa.\r\n\r\n") + mensagemDe(e));
    }
}

// The IS NULL condition keeps the first date: marking again changes nothing. An unknown id is not
// reported either, since the update simply finds no row. From here on cancelarRemessa refuses the
// remittance.
void Cobranca::marcarProcessada(qint64 id) {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE CBR_REMESSA SET DATA_PROC_BANCO = :D WHERE ID_EMPRESA = :E AND "
                                      "ID_CBR_REMESSA = :ID AND DATA_PROC_BANCO IS NULL"),
                       {{QStringLiteral(":D"), dataHoraSql(QDateTime::currentDateTime())},
                        {QStringLiteral(":E"), empresaAtual()},
                        {QStringLiteral(":ID"), id}});
    t.commit();
}

namespace {

// The agreement a remittance's file number counts in: its agreement and beneficiary code.
QString chaveConvenio(const RemessaCobranca& r) {
    // Agreement "1234" and beneficiary "567" give "1234/567". The slash keeps pairs such as "12"
    // with "34" and "1" with "234" apart. The text is stored as part of the key of
    // CBR_REMESSA_SEQUENCIA, so changing its form would start the file numbers again from 1.
    return r.convenio.trimmed() + QLatin1Char('/') + r.codigoCedente.trimmed();
}

} // namespace

// The remittance's rows of CBR_REMESSA_TITULOS written again from its receivables.
void Cobranca::gravarTitulosDaRemessa(const RemessaCobranca& rem) {
    // Deleting first makes the method repeatable: when gerarArquivo runs again after a conflict or
    // an earlier failure, titles are not doubled and removed ones do not linger. It opens no
    // transaction of its own and counts on the caller's, so that deletion and new rows stand or
    // fall together.
    m_conexao.executar(
        QStringLiteral("DELETE FROM CBR_REMESSA_TITULOS WHERE ID_EMPRESA = :E AND ID_CBR_REMESSA = :ID"),
        {{QStringLiteral(":E"), empresaAtual()}, {QStringLiteral(":ID"), rem.id}});
    // The left join matters here: a title without a customer still gets a row, and the missing
    // document then makes tituloDaRemessa stop the file, instead of the title silently dropping
    // out of it.
    Consulta origem(
        m_conexao,
        QStringLiteral("SELECT R.CODIGO, R.FKEMPRESA, R.NBOLETO, R.DATA, R.DTVENCIMENTO, R.VALOR, "
                       "R.CANCELAMENTO_LOJA, R.PAGAMENTO_LOJA, R.ALTERACAO_LOJA, R.DATA_RECEBIMENTO, "
                       "P.RAZAO, P.CNPJ, P.ENDERECO, P.NUMERO, P.BAIRRO, P.MUNICIPIO, P.UF, P.CEP "
                       "FROM CRECEBER R LEFT JOIN PESSOA P ON P.CODIGO = R.FKCLIENTE "
                       "WHERE R.ID_CBR_REMESSA_UUID = :U ORDER BY R.CODIGO"));
    origem.bind(QStringLiteral(":U"), rem.uuid).executar();
    while (origem.proximo()) {
        // Customer and values are frozen as they stand now, and relatorio later reads this copy.
        // CNPJ and CEP lose their punctuation before being cut: "12.345.678/0001-95" has 18
        // characters, so cutting to 15 first would lose digits, while its 14 digits fit.
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO CBR_REMESSA_TITULOS (ID_EMPRESA, ID_CBR_REMESSA, ID_CBR_TITULOS, "
                "ID_CBR_REMESSA_UUID, NBOLETO, DT_EMISSAO, DT_VENCIMENTO, VALOR, CLI_RAZAOSOCIAL, "
                "CLI_CNPJCPF, "
                "CLI_ENDERECO, CLI_ENDNUMERO, CLI_ENDBAIRRO, CLI_ENDCIDADE, CLI_ENDUF, CLI_ENDCEP, "
                "CANCELAMENTO_LOJA, PAGAMENTO_LOJA, ALTERACAO_LOJA, DT_PAGAMENTO) VALUES (:E, :ID, :T, "
                ":U, :NB, "
                ":DE, :DV, :VALOR, :RAZAO, :CNPJ, :END, :NUM, :BAIRRO, :CIDADE, :UF, :CEP, :CANC, :PAG, "
                ":ALT, :DP)"),
            {{QStringLiteral(":E"), origem.valor(QStringLiteral("FKEMPRESA"))},
             {QStringLiteral(":ID"), rem.id},
             {QStringLiteral(":T"), origem.valor(QStringLiteral("CODIGO"))},
             {QStringLiteral(":U"), rem.uuid},
             {QStringLiteral(":NB"), origem.valor(QStringLiteral("NBOLETO"))},
             {QStringLiteral(":DE"), origem.valor(QStringLiteral("DATA"))},
             {QStringLiteral(":DV"), origem.valor(QStringLiteral("DTVENCIMENTO"))},
             {QStringLiteral(":VALOR"), origem.moeda(QStringLiteral("VALOR")).toString(2)},
             {QStringLiteral(":RAZAO"), origem.texto(QStringLiteral("RAZAO")).left(100)},
             {QStringLiteral(":CNPJ"), digitosCobranca(origem.texto(QStringLiteral("CNPJ"))).left(15)},
             {QStringLiteral(":END"), origem.texto(QStringLiteral("ENDERECO")).left(100)},
             {QStringLiteral(":NUM"), origem.texto(QStringLiteral("NUMERO")).left(20)},
             {QStringLiteral(":BAIRRO"), origem.texto(QStringLiteral("BAIRRO")).left(100)},
             {QStringLiteral(":CIDADE"), origem.texto(QStringLiteral("MUNICIPIO")).left(100)},
             {QStringLiteral(":UF"), origem.texto(QStringLiteral("UF")).left(2)},
             {QStringLiteral(":CEP"), digitosCobranca(origem.texto(QStringLiteral("CEP"))).left(8)},
             {QStringLiteral(":CANC"), origem.valor(QStringLiteral("CANCELAMENTO_LOJA"))},
             {QStringLiteral(":PAG"), origem.valor(QStringLiteral("PAGAMENTO_LOJA"))},
             {QStringLiteral(":ALT"), origem.valor(QStringLiteral("ALTERACAO_LOJA"))},
             {QStringLiteral(":DP"), origem.valor(QStringLiteral("DATA_RECEBIMENTO"))}});
    }
}

// One slip of the file from a row of CBR_REMESSA_TITULOS.
boleto::Titulo Cobranca::tituloDaRemessa(const Consulta& linhas, const RemessaCobranca& rem,
                                         const ConfiguracaoBoleta& cfg) {
    // Reads the row the query stands on, so the caller must have called proximo() with success.
    // Wallet, messages and instructions come from the remittance as it was saved; only the
    // document kind and the bank come from the current settings.
    boleto::Titulo t;
    t.ocorrencia = QStringLiteral("01");
    t.vencimento = linhas.valor(QStringLiteral("DT_VENCIMENTO")).toDate();
    t.dataDocumento = linhas.valor(QStringLiteral("DT_EMISSAO")).toDate();
    const QString nboleto = QString::number(linhas.inteiro(QStringLiteral("NBOLETO")));
    t.numeroDocumento = nboleto;
    t.especieDoc = cfg.config.especieDoc;
    t.aceite = false;
    t.dataProcessamento = rem.data;
    t.carteira = rem.carteira;
    // Same rule as in emitir: for bank 1, wallet "17" and slip 123 give "17123". This number is
    // what ties the bank's record to the slip the customer holds.
    t.nossoNumero = cfg.banco->numero() == 1 ? t.carteira + nboleto : nboleto;
    t.valor = linhas.moeda(QStringLiteral("VALOR"));
    t.sacado.nome = linhas.texto(QStringLiteral("CLI_RAZAOSOCIAL"));
    const QString doc = digitosCobranca(linhas.texto(QStringLiteral("CLI_CNPJCPF")));
    // A CPF has 11 digits and a CNPJ 14; any other length, including an empty document, stops the
    // whole file and not just this title. The message shows the digits and the customer's name so
    // that the record can be corrected. Only the length is tested, not the check digits.
    if (doc.size() != 11 && doc.size() != 14)
        throw Erro(QStringLiteral("Erro com CPF/CNPJ Cliente: \r\n") + doc + QStringLiteral(" | ") +
                   t.sacado.nome);
    t.sacado.cnpjCpf = doc;
    t.sacado.endereco = linhas.texto(QStringLiteral("CLI_ENDERECO"));
    t.sacado.numero = linhas.texto(QStringLiteral("CLI_ENDNUMERO"));
    t.sacado.bairro = linhas.texto(QStringLiteral("CLI_ENDBAIRRO"));
    t.sacado.cidade = linhas.texto(QStringLiteral("CLI_ENDCIDADE"));
    t.sacado.uf = linhas.texto(QStringLiteral("CLI_ENDUF"));
    t.sacado.cep = linhas.texto(QStringLiteral("CLI_ENDCEP"));
    t.localPagamento = rem.localPagamento;
    t.mensagem = rem.mensagem;
    t.instrucao1 = boleto::codigoInstrucao(rem.instrucao1);
    // For bank 33 the second instruction is fixed and the one saved with the remittance is
    // ignored; for other banks it is translated like the first.
    t.instrucao2 = rem.idBanco.toInt() == 33 ? QStringLiteral("2") : boleto::codigoInstrucao(rem.instrucao2);
    return t;
}

// The agreement's row is made apart and committed, so that two terminals starting an agreement meet on one
// row; the number itself is drawn in the generation's transaction and given back when that fails.
void Cobranca::prepararSequencia(const RemessaCobranca& r) {
    // RDB$DATABASE is Firebird's one-row table, so the SELECT yields one row when the agreement
    // has none yet and nothing otherwise. ULTIMO starts at 0 because proximoNumeroArquivo adds 1
    // before reading: the first file gets number 1. The second set of parameters repeats the same
    // three values for the inner query.
    try {
        m_conexao.executar(QStringLiteral("INSERT INTO CBR_REMESSA_SEQUENCIA (ID_EMPRESA, IDBANCO, CONVENIO, "
                                          "ULTIMO) SELECT :E, :B, :C, 0 FROM RDB$DATABASE WHERE NOT EXISTS "
                                          "(SELECT 1 FROM CBR_REMESSA_SEQUENCIA WHERE ID_EMPRESA = :E2 AND "
                                          "IDBANCO = :B2 AND CONVENIO = :C2)"),
                           {{QStringLiteral(":E"), empresaAtual()},
                            {QStringLiteral(":B"), r.idBanco},
                            {QStringLiteral(":C"), chaveConvenio(r)},
                            {QStringLiteral(":E2"), empresaAtual()},
                            {QStringLiteral(":B2"), r.idBanco},
                            {QStringLiteral(":C2"), chaveConvenio(r)}});
    } catch (const ErroBanco& e) {
        // A duplicate key or a conflict means another terminal has just created the same row,
        // which is all this method wants, so both are ignored. Other database errors go on to the
        // caller.
        if (!e.chaveDuplicada() && !e.conflito())
            throw;
    }
}

int Cobranca::proximoNumeroArquivo(const RemessaCobranca& r) {
    const Parametros chave{{QStringLiteral(":E"), empresaAtual()},
                           {QStringLiteral(":B"), r.idBanco},
                           {QStringLiteral(":C"), chaveConvenio(r)}};
    Transacao t(m_conexao);
    // The update comes before the read on purpose: it locks the row until the transaction ends, so
    // two terminals cannot read the same last number. With ULTIMO at 41 it becomes 42, and 42 is
    // what the query below returns.
    const int n =
        m_conexao.executar(QStringLiteral("UPDATE CBR_REMESSA_SEQUENCIA SET ULTIMO = ULTIMO + 1 WHERE "
                                          "ID_EMPRESA = :E AND IDBANCO = :B AND CONVENIO = :C"),
                           chave);
    // No row was updated, so the agreement has no counter yet; it is created with 1 already drawn,
    // which matches what 0 plus 1 would have given.
    if (n == 0)
        m_conexao.executar(QStringLiteral("INSERT INTO CBR_REMESSA_SEQUENCIA (ID_EMPRESA, IDBANCO, CONVENIO, "
                                          "ULTIMO) VALUES (:E, :B, :C, 1)"),
                           chave);
    Consulta c(m_conexao, QStringLiteral("SELECT ULTIMO FROM CBR_REMESSA_SEQUENCIA WHERE ID_EMPRESA = :E AND "
                                         "IDBANCO = :B AND CONVENIO = :C"));
    c.bind(chave).executar();
    const int numero = c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("ULTIMO"))) : 0;
    if (numero <= 0)
        throw Erro(QStringLiteral("Erro na geração do número do arquivo da remessa!"));
    t.commit();
    return numero;
}

// Writes the file, records it and returns its path. An unknown id returns an empty string, while
// other failures throw, so callers must handle both. Database and disk have to agree at the end:
// either the file exists and the remittance and its titles are marked, or neither.
QString Cobranca::gerarArquivo(qint64 id) {
    const auto rem = remessa(id);
    if (!rem)
        return QString();
    // A filled LOCAL_ARQUIVO is the sign that the file was made, so a remittance is generated
    // once. This stands before the try, so the message reaches the user without the general
    // opening added at the end.
    if (!rem->localArquivo.trimmed().isEmpty())
        throw Erro(QStringLiteral("Arquivo de Remessa já foi gerado!") + rem->localArquivo);
    QString caminho;
    bool arquivoEscrito = false;
    // Removes the file only if this run wrote it. The flag matters when the name was already
    // taken: caminho then points to another remittance's file, which must survive. Resetting the
    // flag makes a second call do nothing.
    const auto apagarArquivo = [&] {
        if (arquivoEscrito)
            QFile::remove(caminho);
        arquivoEscrito = false;
    };
    try {
        // Stays outside the transaction below, so that the counter's row remains even if the
        // generation is undone.
        prepararSequencia(*rem);
        // Another terminal drawing the agreement's next number at once makes the whole run again.
        emTransacao(m_conexao, [&] {
            // First step of the run, because the query that follows reads the rows written here.
            gravarTitulosDaRemessa(*rem);
            Consulta linhas(m_conexao,
                            QStringLiteral("SELECT * FROM CBR_REMESSA_TITULOS WHERE ID_EMPRESA = :E AND "
                                           "ID_CBR_REMESSA = :ID ORDER BY ID_CBR_TITULOS"));
            linhas.bind(QStringLiteral(":E"), empresaAtual()).bind(QStringLiteral(":ID"), id).executar();
            const ConfiguracaoBoleta cfg = ConfigurarBoleta();
            // Layout and bank rules come from the current settings, account and agreement from the
            // remittance. If the company switched banks after creating it, the two would be mixed
            // in one file, so the generation stops.
            if (rem->idBanco.toInt() != cfg.banco->numero())
                throw Erro(QStringLiteral("Banco gerado nesta remessa difere da configuração selecionada!"));
            boleto::Remessa arquivo;
            arquivo.layout = cfg.layout;
            arquivo.chave = id;
            arquivo.geracao = QDateTime::currentDateTime();
            // Brings the company's name, tax number and address from the settings; the bank fields
            // are then replaced one by one, so this copy has to come first.
            arquivo.cedente = cfg.cedente;
            // The bank data the remittance was created with.
            arquivo.cedente.agencia = rem->agencia;
            arquivo.cedente.agenciaDigito = rem->agenciaDigito;
            arquivo.cedente.conta = rem->conta;
            arquivo.cedente.contaDigito = rem->contaDigito;
            arquivo.cedente.codigoCedente = rem->codigoCedente;
            arquivo.cedente.convenio = rem->convenio;
            arquivo.cedente.modalidade = rem->modalidade;
            while (linhas.proximo())
                arquivo.titulos << tituloDaRemessa(linhas, *rem, cfg);
            // Tested before a number is drawn, as is each title's document, so a remittance that
            // cannot be generated does not hold the agreement's counter.
            if (arquivo.titulos.isEmpty())
                throw Erro(QStringLiteral(
                    "Não foram encontrados Títulos para Geração da Remessa, favor verificar!"));
            try {
                // Must be set before the content and the file name are built, as both are made
                // from arquivo.
                arquivo.sequencia = proximoNumeroArquivo(*rem);
                const QByteArray dados = boleto::gerarRemessa(*cfg.banco, arquivo);
                caminho = QDir::toNativeSeparators(
                    QDir(cfg.config.direnvia).filePath(boleto::nomeArquivoRemessa(arquivo)));
                // A file of that name is another remittance's: never written over.
                if (QFileInfo::exists(caminho))
                    throw Erro(QStringLiteral("O arquivo %1 já existe na pasta de remessa.").arg(caminho));
                // QSaveFile writes to a temporary file and puts it in place only on commit(), so a
                // full disk or a failed write leaves no half-written remittance for someone to
                // send to the bank. The three conditions run in order and stop at the first that
                // fails.
                QSaveFile f(caminho);
                if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
                    throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                   .arg(caminho, f.errorString()));
                // From here on the file is on disk but the database is not yet committed. A
                // rollback does not reach the disk, so each failure path below calls
                // apagarArquivo.
                arquivoEscrito = true;
                // The content is kept in the row as well. Latin-1 maps each byte to one character,
                // so no byte is lost or merged on the way to text.
                m_conexao.executar(
                    QStringLiteral(
                        "UPDATE CBR_REMESSA SET DATA_GERACAO = :D, LOCAL_ARQUIVO = :L, ARQUIVO = :A, "
                        "NUMERO_ARQUIVO = :N WHERE ID_EMPRESA = :E AND ID_CBR_REMESSA = :ID"),
                    {{QStringLiteral(":D"), dataHoraSql(QDateTime::currentDateTime())},
                     {QStringLiteral(":L"), caminho},
                     {QStringLiteral(":A"), QString::fromLatin1(dados)},
                     {QStringLiteral(":N"), arquivo.sequencia},
                     {QStringLiteral(":E"), empresaAtual()},
                     {QStringLiteral(":ID"), id}});
                // With REMESSA 'S' and REMESSA_REENVIAR 'N' these titles no longer meet the
                // conditions of incluirTitulos, so they are not sent twice. They stay tied to this
                // remittance by its UUID.
                m_conexao.executar(
                    QStringLiteral("UPDATE CRECEBER SET REMESSA = 'S', REMESSA_REENVIAR = 'N', "
                                   "REMESSA_DATA = :HOJE, REMESSA_ARQUIVO = :L WHERE "
                                   "ID_CBR_REMESSA_UUID = :U"),
                    {{QStringLiteral(":HOJE"), QDate::currentDate()},
                     {QStringLiteral(":L"), caminho},
                     {QStringLiteral(":U"), rem->uuid}});
            } catch (const ErroBanco& e) {
                // The file goes before the conflict is passed on, because the repeated run would
                // otherwise find the name taken and give up. The conflict itself is rethrown
                // unchanged: wrapped in an Erro, emTransacao could not recognise it and would not
                // try again.
                apagarArquivo();
                if (e.conflito())
                    throw;
                throw Erro(QStringLiteral("Ocorreu erro ao gerar a Remessa!\r\n") + mensagemDe(e));
            } catch (const std::exception& e) {
                apagarArquivo();
                throw Erro(QStringLiteral("Ocorreu erro ao gerar a Remessa!\r\n") + mensagemDe(e));
            }
        });
    } catch (const std::exception& e) {
        // Needed for failures after the inner block has ended, such as the commit of the
        // transaction, when the file is already on disk. If an inner handler has removed it, the
        // flag is down and this does nothing.
        apagarArquivo();
        throw Erro(QStringLiteral("Ocorreu erro na geraçao do arquivo da remessa:\r\n\r\n") + mensagemDe(e));
    }
    return caminho;
}

// Earliest due date first, with the code settling ties; emitir keeps the order it receives, so the
// slips come out in the order they fall due. CARTAO must equal the given text, and titles where it
// is null do not match.
QList<int> Cobranca::titulosDaVenda(int venda, const QString& cartao) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO FROM CRECEBER WHERE FK_VENDA = :V AND CARTAO = :C AND "
                              "FKEMPRESA = :E ORDER BY DTVENCIMENTO, CODIGO"));
    c.bind(QStringLiteral(":V"), venda)
        .bind(QStringLiteral(":C"), cartao)
        .bind(QStringLiteral(":E"), empresaAtual())
        .executar();
    QList<int> r;
    while (c.proximo())
        r << static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    return r;
}

// The counterpart of titulosDaVenda for an invoice, with the same order but no condition on
// CARTAO. An invoice without titles gives an empty list.
QList<int> Cobranca::titulosDaNFe(int nfe) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO FROM CRECEBER WHERE FK_NFE = :N AND FKEMPRESA = :E ORDER "
                              "BY DTVENCIMENTO, CODIGO"));
    c.bind(QStringLiteral(":N"), nfe).bind(QStringLiteral(":E"), empresaAtual()).executar();
    QList<int> r;
    while (c.proximo())
        r << static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    return r;
}

// Lists the copy made by gerarArquivo and not the live receivables, so later changes to a customer
// or a value do not alter it, and a remittance whose file was not generated has no lines.
RelatorioRemessa Cobranca::relatorio(qint64 id) {
    RelatorioRemessa r;
    Consulta e(m_conexao, QStringLiteral("SELECT RAZAO FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), empresaAtual()).executar();
    if (e.proximo())
        r.empresa = e.texto(QStringLiteral("RAZAO"));
    const auto rem = remessa(id);
    // An unknown or cancelled remittance is not an error: the report comes back with the company's
    // name only, and the caller recognises it by the empty lines.
    if (!rem || rem->cancelada)
        return r;
    r.remessa = *rem;
    Consulta c(m_conexao,
               QStringLiteral("SELECT ID_CBR_TITULOS, VALOR, DT_VENCIMENTO, CLI_RAZAOSOCIAL, "
                              "PAGAMENTO_LOJA, ALTERACAO_LOJA, CANCELAMENTO_LOJA, CLI_CNPJCPF FROM "
                              "CBR_REMESSA_TITULOS WHERE ID_EMPRESA = :E AND ID_CBR_REMESSA = :ID ORDER "
                              "BY ID_CBR_TITULOS"));
    c.bind(QStringLiteral(":E"), empresaAtual()).bind(QStringLiteral(":ID"), id).executar();
    while (c.proximo()) {
        LinhaRelatorioRemessa l;
        // ID_CBR_TITULOS holds the receivable's CODIGO, as written by gravarTitulosDaRemessa, so
        // it can be used to find the title in CRECEBER.
        l.titulo = c.inteiro(QStringLiteral("ID_CBR_TITULOS"));
        l.valor = c.moeda(QStringLiteral("VALOR"));
        l.vencimento = c.valor(QStringLiteral("DT_VENCIMENTO")).toDate();
        l.cliente = c.texto(QStringLiteral("CLI_RAZAOSOCIAL"));
        l.pagamentoLoja = c.texto(QStringLiteral("PAGAMENTO_LOJA"));
        l.alteracaoLoja = c.texto(QStringLiteral("ALTERACAO_LOJA"));
        l.cancelamentoLoja = c.texto(QStringLiteral("CANCELAMENTO_LOJA"));
        l.cnpjCpf = c.texto(QStringLiteral("CLI_CNPJCPF"));
        r.linhas << l;
    }
    return r;
}

} // namespace ortaga::financeiro
