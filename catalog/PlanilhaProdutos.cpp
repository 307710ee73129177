/*
 * Turns products into lines of a semicolon-separated sheet and reads such a sheet back into the
 * product table. On the way in, proximoRegistro() joins physical lines into records, dividir()
 * cuts a record into fields, and gravarLinha() looks the product up by name and passes it to
 * incluir() or alterar(), which fill a Produto and store it. A check answers with a refusal text,
 * empty when the value is accepted, while an Erro stands for a failure. carregar() must run before
 * any data line is handled, because the checks read the company and code lists it leaves in
 * members.
 */
#include "PlanilhaProdutos.h"

#include "CadastroProduto.h"
#include "CatalogoInterno.h"
#include "Numerador.h"
#include "Produtos.h"

#include <QFileInfo>
#include <QSaveFile>

namespace ortaga::catalogo {

namespace {

// The signs that make a spreadsheet take a cell for a formula. escreverTexto() and lerTexto() both
// ask here, and must keep agreeing, or a text would not come back as it was written.
bool sinalFormula(QChar c) {
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@');
}

// A kit is made of components, which the sheet can't carry: it is registered in the product form.
Currency moeda(const Quantidade& q) {
    // A value exactly halfway between two Currency steps goes to the one farther from zero, for
    // negative values too.
    return q.to<Currency>(Rounding::HalfAwayFromZero);
}

// Type "09" is "09-SERVIÇOS".
bool servicoDoTipo(const QString& codigo) {
    return codigo == QLatin1String("09");
}

QString recusaKit() {
    return u("Produto com composição deve ser cadastrado no cadastro de produtos, com seus componentes");
}

const QStringList& tipos() {
    return TiposItem;
}

// An unknown letter gives an empty text. situacaoLetra() finds its letters through this function,
// so a new situation needs an entry here and its letter in the list there.
QString situacaoTexto(const QString& letra) {
    if (letra == QLatin1String("T"))
        return QStringLiteral("TRIBUTADO");
    if (letra == QLatin1String("F"))
        return u("SUBST. TRIBUTÁRIA");
    if (letra == QLatin1String("I"))
        return QStringLiteral("ISENTO");
    if (letra == QLatin1String("N"))
        return u("NÃO TRIBUTADO");
    return {};
}

// The inverse of situacaoTexto(): the text must match exactly, accents and capitals included. An
// empty result means "unknown", which fiscal() turns into a refusal.
QString situacaoLetra(const QString& texto) {
    for (const char* l : {"T", "F", "I", "N"})
        if (texto == situacaoTexto(QLatin1String(l)))
            return QLatin1String(l);
    return {};
}

// Loads the first column of a query into a set, so that checking a sheet line costs a lookup in
// memory and not a query. Codes are trimmed because the fields compared with them are trimmed too;
// padding from the database would make contains() miss.
QSet<QString> codigos(Conexao& conexao, const QString& sql) {
    Consulta c(conexao, sql);
    c.query().setForwardOnly(true);
    c.executar();
    QSet<QString> r;
    while (c.proximo())
        r.insert(c.valor(0).toString().trimmed());
    return r;
}

} // namespace

namespace planilha {

// The position in this list is the column's index everywhere: linha() writes in this order, the
// import reads campos[1] to campos[17] by number, and grande() takes a column's name from here.
// importar() compares a sheet's header with it, so a renamed or moved column makes existing sheets
// invalid.
const QStringList& cabecalho() {
    static const QStringList nomes = {u("Código"),
                                      u("Nome"),
                                      u("Código de Barras"),
                                      u("Categoria"),
                                      u("Código do Produto"),
                                      u("Valor de Custo"),
                                      u("Valor de Venda"),
                                      u("Estoque"),
                                      u("Tipo"),
                                      u("Pesável"),
                                      u("Composição"),
                                      u("NCM"),
                                      u("CEST"),
                                      u("CFOP"),
                                      u("CST/CSOSN"),
                                      u("PIS/COFINS"),
                                      u("SITUAÇÃO TRIBUTÁRIA"),
                                      u("Bar/Cozinha")};
    return nomes;
}

// Anything but "B" is written as "Cozinha", a blank included. A product without the value
// therefore gets "C" when its exported line is imported again, since lerLinha() sees an explicit
// "Cozinha".
QString barCozinha(const QString& tipoAlimento) {
    return tipoAlimento.trimmed() == QLatin1String("B") ? QStringLiteral("Bar") : QStringLiteral("Cozinha");
}

// Cuts a record at ";" outside quotes. For a;"b;c"; the first pass takes a, the second takes b;c
// from between the quotes, and the last ";" adds an empty field: three fields in all. AspasAbertas
// follows the same rules one character at a time, so a change to the quoting here has to be made
// there as well.
QStringList dividir(const QString& linha) {
    QStringList campos;
    const qsizetype n = linha.size();
    qsizetype i = 0;
    // An empty record has no fields at all, not one empty field. importar() relies on this to
    // recognise the blank line that ends the data.
    if (n == 0)
        return campos;
    while (true) {
        // Blanks before a field are dropped before looking for the quote, so a quoted field may
        // follow "; " and still be read as quoted. Blanks inside the quotes are kept.
        while (i < n && linha[i].unicode() >= 1 && linha[i].unicode() <= 32)
            ++i;
        QString campo;
        if (i < n && linha[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (linha[i] == QLatin1Char('"')) {
                    // A doubled quote stands for one quote and does not close the field: "a""b" is
                    // read as a"b.
                    if (i + 1 < n && linha[i + 1] == QLatin1Char('"')) {
                        campo += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo += linha[i++];
            }
            campos << campo;
            // Text between the closing quote and the next ";" is a field of its own.
            if (i < n && linha[i] != QLatin1Char(';')) {
                // For "ab"cd;e the fields are ab, cd and e. The extra field changes the count,
                // which importar() then compares with the header's.
                const qsizetype fim = linha.indexOf(QLatin1Char(';'), i);
                campos << linha.mid(i, fim < 0 ? -1 : fim - i);
                i = fim < 0 ? n : fim;
            }
        } else {
            const qsizetype fim = linha.indexOf(QLatin1Char(';'), i);
            campos << linha.mid(i, fim < 0 ? -1 : fim - i);
            i = fim < 0 ? n : fim;
        }
        if (i >= n)
            break;
        ++i; // the ";"
        // A record that ends in ";" has one more, empty field. Without it a line whose last column
        // is blank would come out one column short.
        if (i >= n) {
            campos << QString();
            break;
        }
    }
    return campos;
}

namespace {

// Where a record stands in the splitting of dividir(): true while a quoted field is open. Fed piece by
// piece, so that a record joined over many lines is read once.
class AspasAbertas {
public:
    // The state outlives the call, so a quote opened in one piece can be closed in a later one.
    // The answer tells whether the text read so far ends inside a quoted field, that is, whether
    // the next physical line belongs to the same record.
    bool ler(QStringView trecho) {
        for (const QChar ch : trecho) {
            const char16_t c = ch.unicode();
            switch (m_estado) {
            case Estado::Inicio:
                if (c == u'"')
                    m_estado = Estado::Aspas;
                else if (c != u';' && !(c >= 1 && c <= 32))
                    m_estado = Estado::Campo;
                break;
            // A quote counts only at the start of a field. In a"b;c it is plain text, so such a
            // line does not swallow the ones after it.
            case Estado::Campo:
                if (c == u';')
                    m_estado = Estado::Inicio;
                break;
            case Estado::Aspas:
                if (c == u'"')
                    m_estado = Estado::Fechou;
                break;
            case Estado::Fechou: // a quote inside quotes: doubled, or the field's end
                m_estado = c == u'"' ? Estado::Aspas : (c == u';' ? Estado::Inicio : Estado::Campo);
                break;
            }
        }
        return m_estado == Estado::Aspas;
    }

private:
    enum class Estado { Inicio, Campo, Aspas, Fechou };
    Estado m_estado = Estado::Inicio;
};

// The text of a number after numero()'s rules for its separators, "." as the decimal point.
QString textoNumero(const QString& texto) {
    // While more than one separator is left, the first is dropped, so only the last one can be the
    // decimal point. "1.234,56" has two: the "." goes, leaving "1234,56", which becomes "1234.56".
    // A single separator is a decimal point whichever sign it is, so "1.234" stays 1.234.
    QString t = texto.trimmed();
    qsizetype separadores = 0;
    for (const QChar c : t)
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            ++separadores;
    while (separadores > 1) {
        qsizetype primeiro = t.indexOf(QLatin1Char('.'));
        const qsizetype virgula = t.indexOf(QLatin1Char(','));
        if (primeiro < 0 || (virgula >= 0 && virgula < primeiro))
            primeiro = virgula;
        t.remove(primeiro, 1);
        --separadores;
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

} // namespace

// Reads one record, which takes several physical lines when a quoted field contains line breaks.
// It returns false only when no line is left; a line the reader refused is returned with its
// recusa for the caller to report. A joined record keeps the number of its first line.
bool proximoRegistro(ArquivoLinhas& arquivo, LinhaArquivo& registro) {
    if (!arquivo.proxima(registro))
        return false;
    AspasAbertas aspas;
    if (!registro.recusa.isEmpty() || !aspas.ler(registro.texto))
        return true;
    // The lines read ahead are kept in order, so they can be given back if the quote is never
    // closed.
    QList<LinhaArquivo> seguintes;
    QString texto = registro.texto;
    LinhaArquivo l;
    while (arquivo.proxima(l)) {
        seguintes << l;
        if (!l.recusa.isEmpty())
            break;
        texto += QLatin1Char('\n') + l.texto;
        if (texto.size() > arquivo.limites().caracteres)
            break;
        // Only the new piece is fed, with the "\n" put before it, because the state already covers
        // the text before it. The cost stays proportional to the record's length and does not grow
        // with each joined line.
        if (!aspas.ler(QStringView(texto).right(l.texto.size() + 1))) {
            registro.texto = texto;
            registro.terminada = l.terminada;
            return true;
        }
    }
    // The quote was not closed before the end of the file, a refused line or the size limit. The
    // record then stays its first line alone and the others are read again as records of their
    // own, so one stray quote doesn't consume the rest of the sheet.
    arquivo.devolver(seguintes);
    return true;
}

// Text that can't be parsed gives the default Quantidade, without an error. Callers that must tell
// a real zero from bad text ask naoNumero() or numeroGrande() about the raw field.
Quantidade numero(const QString& texto) {
    return Quantidade::parse(textoNumero(texto)).value_or(Quantidade());
}

// An empty field is not counted as a bad number, so a blank is left to the caller's other checks.
bool naoNumero(const QString& texto) {
    const QString t = textoNumero(texto);
    return !t.isEmpty() && !internal::temFormaDeNumero(t);
}

bool numeroGrande(const QString& texto) {
    const QString t = textoNumero(texto);
    if (!internal::temFormaDeNumero(t))
        return false;
    static const Quantidade maior = *Quantidade::parse(QLatin1String(MaiorNumero));
    const std::optional<Quantidade> q = Quantidade::parse(t);
    // Text that has the form of a number but fails to parse counts as too large as well. The limit
    // applies on both sides of zero.
    return !q || *q > maior || *q < -maior;
}

QString escreverNumero(const Quantidade& valor, int maximo) {
    QString t = valor.toString(maximo);
    // Trailing zeros go until two decimals are left: "12.5000" loses two of them, stops at "12.50"
    // and is written "12,50", while "12.3456" keeps its four.
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) > 3)
        t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Writes a text so that dividir() followed by lerTexto() gives it back. The apostrophe is added
// before the quoting, so that it ends up inside the quotes and still is the first character of the
// field.
QString escreverTexto(const QString& texto) {
    QString t = texto;
    // The apostrophe keeps a spreadsheet from running the text as a formula: "=A1" is written
    // "'=A1". A text that already starts with one gets a second, or lerTexto() could take the
    // text's own apostrophe for the added one.
    if (!t.isEmpty() && (sinalFormula(t[0]) || t[0] == QLatin1Char('\'')))
        t.prepend(QLatin1Char('\''));
    // Besides the separator, quotes and line breaks, a leading blank forces quotes, because
    // dividir() drops blanks in front of an unquoted field.
    if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\r')) ||
        t.contains(QLatin1Char('\n')) || (!t.isEmpty() && t[0].unicode() <= 32)) {
        t.replace(QLatin1String("\""), QLatin1String("\"\""));
        t = QLatin1Char('"') + t + QLatin1Char('"');
    }
    return t;
}

// Removes only an apostrophe that escreverTexto() would have added, one followed by a formula sign
// or another apostrophe. "'=A1" becomes "=A1", but "'abc" typed in the sheet stays as it is.
QString lerTexto(const QString& campo) {
    if (campo.size() > 1 && campo[0] == QLatin1Char('\'') &&
        (sinalFormula(campo[1]) || campo[1] == QLatin1Char('\'')))
        return campo.mid(1);
    return campo;
}

// Builds one line in the order of cabecalho(). The company's crt decides which code fills the
// CST/CSOSN column: the CSOSN for 1, 2 and 4, the ICMS CST for 3, and a blank for other values.
// fiscal() makes the same choice when reading.
QString linha(const LinhaProduto& p, int crt) {
    QString cst;
    if (crt == 1 || crt == 2 || crt == 4)
        cst = p.csosn;
    else if (crt == 3)
        cst = p.cstIcms;
    const QStringList campos = {QString::number(p.codigo),
                                escreverTexto(p.descricao),
                                escreverTexto(p.codigoBarras),
                                escreverTexto(p.grupo),
                                escreverTexto(p.referencia),
                                escreverNumero(p.precoCusto.to<Quantidade>(), 4),
                                escreverNumero(p.precoVenda.to<Quantidade>(), 4),
                                escreverNumero(p.estoque, 6),
                                escreverTexto(p.tipo.trimmed().left(2)),
                                p.pesavel ? QStringLiteral("Sim") : u("Não"),
                                p.composicao ? QStringLiteral("Sim") : u("Não"),
                                escreverTexto(p.ncm),
                                escreverTexto(p.cest),
                                escreverTexto(p.cfop),
                                escreverTexto(cst.trimmed()),
                                escreverTexto(p.csts),
                                situacaoTexto(p.situacaoTributaria),
                                barCozinha(p.tipoAlimento)};
    return campos.join(QLatin1Char(';'));
}

QByteArray codificar(const QStringList& linhas) {
    QByteArray r;
    for (const QString& l : linhas) {
        for (const QChar c : l) {
            // A character that Windows-1252 can't hold is written as "?", so it is lost when the
            // file is read back.
            const int byte = byteWindows1252(c.unicode());
            r += byte < 0 ? '?' : static_cast<char>(byte);
        }
        r += "\r\n";
    }
    return r;
}

// 64 MiB for the file and 10000 characters for a line. proximoRegistro() applies the second limit
// to a joined record too.
LimitesArquivo limites() {
    return {64 * 1024 * 1024, 10000};
}

// Gives physical lines, not records: a quoted field with a line break is still spread over several
// entries here.
QStringList decodificar(const QByteArray& conteudo) {
    ArquivoLinhas arquivo(conteudo, CodificacaoArquivo::MarcaOuWindows1252, limites());
    QStringList linhas;
    LinhaArquivo l;
    while (arquivo.proxima(l))
        linhas << l.texto;
    return linhas;
}

// A path that exists but isn't a regular file, such as a folder, gets the same "not found" error.
std::unique_ptr<ArquivoLinhas> abrir(const QString& caminho) {
    if (!QFileInfo(caminho).isFile())
        throw Erro(u("Arquivo \"%1\" não encontrado!").arg(caminho));
    return std::make_unique<ArquivoLinhas>(caminho, CodificacaoArquivo::MarcaOuWindows1252, limites());
}

QStringList lerArquivo(const QString& caminho) {
    const std::unique_ptr<ArquivoLinhas> arquivo = abrir(caminho);
    QStringList linhas;
    LinhaArquivo l;
    while (arquivo->proxima(l))
        linhas << l.texto;
    return linhas;
}

void gravarArquivo(const QString& caminho, const QStringList& linhas) {
    // QSaveFile writes to a temporary file and replaces the target only at commit(), so a failed
    // write leaves the previous sheet untouched.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(codificar(linhas)) < 0 || !f.commit())
        throw Erro(u("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, f.errorString()));
}

} // namespace planilha

ImportacaoProdutos::ImportacaoProdutos(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao), m_produtos(conexao) {}

void ImportacaoProdutos::log(const QString& texto) {
    if (registrar)
        registrar(texto);
}

// Prepares the state of one run: the company, its rates, the code lists, and empty groups and
// warnings. With no company in the session the one with the lowest code is used. The object can
// serve several runs because the group cache and the warning flag are reset here.
void ImportacaoProdutos::carregar() {
    Consulta c(m_conexao,
               m_sessao.empresa > 0
                   ? QStringLiteral("SELECT CODIGO, UF, CRT, LUCRO_PADRAO, ALIQ_ICMS, ALIQ_PIS, ALIQ_COF "
                                    "FROM EMPRESA WHERE CODIGO = :C")
                   : QStringLiteral("SELECT FIRST 1 CODIGO, UF, CRT, LUCRO_PADRAO, ALIQ_ICMS, ALIQ_PIS, "
                                    "ALIQ_COF FROM EMPRESA ORDER BY CODIGO"));
    if (m_sessao.empresa > 0)
        c.bind(QStringLiteral(":C"), m_sessao.empresa);
    c.executar();
    if (!c.proximo())
        throw Erro(u("Empresa não encontrada."));
    m_empresa.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    m_empresa.uf = c.texto(QStringLiteral("UF")).trimmed();
    m_empresa.crt = static_cast<int>(c.inteiro(QStringLiteral("CRT")));
    m_empresa.lucroPadrao = c.valor(QStringLiteral("LUCRO_PADRAO"));
    // Rates the company left blank are 0 on the product, whose columns require a value.
    const auto taxa = [&](const char* coluna) {
        const QVariant v = c.valor(QLatin1String(coluna));
        return v.isNull() ? QVariant(0) : v;
    };
    m_empresa.aliqIcms = taxa("ALIQ_ICMS");
    m_empresa.aliqPis = taxa("ALIQ_PIS");
    m_empresa.aliqCof = taxa("ALIQ_COF");
    m_cfops = codigos(m_conexao, QStringLiteral("SELECT CODIGO FROM CFOP"));
    m_csosn = codigos(m_conexao, QStringLiteral("SELECT CODIGO FROM CSOSN"));
    m_pisCofins = codigos(m_conexao, QStringLiteral("SELECT CODIGO FROM CTS_PIS_COFINS"));
    m_ncms = codigos(m_conexao, QStringLiteral("SELECT CODIGO FROM IBPT WHERE CHAR_LENGTH(CODIGO) = 8"));
    m_cests = codigos(m_conexao, QStringLiteral("SELECT DISTINCT CEST FROM CEST"));
    // Needs m_empresa.codigo, so it can't move above the reading of the company row.
    m_empresaProduto = m_produtos.empresa(m_empresa.codigo);
    m_grupos.clear();
    m_avisouIbptVazio = false;
    m_avisos.clear();
}

ResultadoImportacao ImportacaoProdutos::importar(const QStringList& linhas, const QDate& hoje) {
    // The lines as the same reader takes them from a file (UTF-8 by its mark).
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& l : linhas)
        bytes += l.toUtf8() + '\n';
    // The byte limit grows with the lines given, so a list larger than the file limit isn't
    // refused for its size. The limit on a line's length still holds.
    ArquivoLinhas arquivo(
        bytes, CodificacaoArquivo::MarcaOuWindows1252,
        {std::max<qint64>(bytes.size(), planilha::limites().bytes), planilha::limites().caracteres});
    return importar(arquivo, hoje);
}

// Imports record by record, each in its own transaction. A bad record is logged, counted in
// rejeitadas and skipped; a bad header or an Erro outside a record's own block ends the run.
// Records committed before an interruption stay stored, and the result still carries their counts.
ResultadoImportacao ImportacaoProdutos::importar(ArquivoLinhas& arquivo, const QDate& hoje) {
    ResultadoImportacao r;
    const auto falhaCabecalho = [&](const QString& mensagem) {
        log(mensagem);
        log(QString());
        r.fim = ResultadoImportacao::Fim::CabecalhoInvalido;
        r.erro = mensagem;
        return r;
    };
    const auto rejeitar = [&](const QString& mensagem) {
        log(mensagem);
        log(QString());
        ++r.rejeitadas;
    };
    try {
        LinhaArquivo registro;
        const bool temCabecalho = planilha::proximoRegistro(arquivo, registro);
        // A missing or refused first record becomes an empty header, which fails the column count
        // below like any other wrong header.
        const QStringList cabecalho = temCabecalho && registro.recusa.isEmpty()
                                          ? planilha::dividir(registro.texto.trimmed())
                                          : QStringList();
        // A sheet written before the bar/kitchen column keeps importing without it.
        const qsizetype colunas = cabecalho.size();
        if (colunas != planilha::cabecalho().size() && colunas != planilha::ColunasSemBarCozinha)
            return falhaCabecalho(u("Erro: Cabeçalho da planilha inválido!"));
        if (cabecalho != planilha::cabecalho().mid(0, colunas))
            return falhaCabecalho(u("Erro: Coluna da planilha fiscal inválida!"));

        carregar();
        // The header is left out of the total, and a sheet with nothing but a header still gets a
        // maximum of 1.
        const int maximo = std::max(1, arquivo.totalLinhas() - 1);
        int posicao = 0;
        const auto passo = [&] {
            if (progresso)
                progresso(posicao = std::min(posicao + 1, maximo), maximo);
        };
        while (planilha::proximoRegistro(arquivo, registro)) {
            // Thrown outside the inner try on purpose: caught there, a cancellation would be
            // counted as one rejected line and the loop would go on. From here it reaches the
            // outer catch and ends the run as Interrompida.
            if (cancelado && cancelado())
                throw Erro(QStringLiteral("Operation aborted"));
            // Every message names the line's number in the file.
            const int numeroLinha = registro.numero;
            if (!registro.recusa.isEmpty()) {
                rejeitar(u("Erro: Linha %1: %2").arg(numeroLinha).arg(registro.recusa));
                passo();
                continue;
            }
            const QStringList campos = planilha::dividir(registro.texto.trimmed());
            if (campos.isEmpty())
                break; // the data end at the first blank line
            // A line of separators only, such as ";;", has fields and so doesn't end the data. It
            // is rejected as blank and reading goes on.
            if (campos.size() < 2 || campos[1].trimmed().isEmpty()) {
                rejeitar(u("Linha %1: registro inválido, registro em branco!").arg(numeroLinha));
                continue;
            }
            // A line may leave the last column out, as sheets written before it do.
            if (campos.size() != colunas && campos.size() != planilha::ColunasSemBarCozinha) {
                rejeitar(u("Erro: Linha %1: registro inválido, quantidade de colunas \"%2\" diferente do "
                           "esperado \"%3\"!")
                             .arg(numeroLinha)
                             .arg(campos.size())
                             .arg(colunas));
                continue;
            }
            log(u("Linha %1: %2")
                    .arg(numeroLinha)
                    .arg(trechoLegivel(planilha::lerTexto(campos[1].trimmed()).toUpper(), 100)));
            try {
                // One commit for the line: a refusal keeps only the group it made, as before.
                Transacao t(m_conexao);
                // The commit follows even when a refusal text comes back. incluir() and alterar()
                // must therefore make all their checks before they write the product; a refusal
                // returned after gravar() would be reported as rejected and stored all the same.
                const QString recusa = gravarLinha(campos, hoje);
                t.commit();
                if (!recusa.isEmpty())
                    rejeitar(u("Erro: Linha %1: %2").arg(numeroLinha).arg(recusa));
                else
                    ++r.gravadas;
                passo();
            } catch (const Erro& e) {
                // An Erro leaves the block before the line's commit. It costs only this line, and
                // the loop continues with the next.
                rejeitar(u("Erro: Linha %1: %2").arg(numeroLinha).arg(e.mensagem()));
            }
        }
    } catch (const Erro& e) {
        log(e.mensagem());
        log(QString());
        r.fim = ResultadoImportacao::Fim::Interrompida;
        r.erro = e.mensagem();
    }
    r.avisos = m_avisos;
    return r;
}

// Finds or creates the company's group by its name in capitals, so "Bebidas" and "BEBIDAS" are one
// group. A group created here isn't put in the cache; the next line that names it finds it with
// the query and stores it then.
int ImportacaoProdutos::grupo(const QString& nome) {
    const QString descricao = nome.toUpper();
    if (const auto achado = m_grupos.constFind(descricao); achado != m_grupos.cend())
        return *achado;
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 CODIGO FROM GRUPO WHERE DESCRICAO = :D AND EMPRESA = :E "
                              "ORDER BY CODIGO"));
    c.bind(QStringLiteral(":D"), descricao).bind(QStringLiteral(":E"), m_empresa.codigo).executar();
    if (c.proximo()) {
        // Kept for the run only once it is stored: a group made by a line that failed is made again.
        const int codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        m_grupos.insert(descricao, codigo);
        return codigo;
    }
    // A new group is kept even when the line is refused later (the line's transaction is committed).
    Transacao t(m_conexao);
    const int codigo =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("GRUPO"), QStringLiteral("CODIGO")));
    m_conexao.executar(
        QStringLiteral("INSERT INTO GRUPO (CODIGO, DESCRICAO, ATIVO, EMPRESA) VALUES (:C, :D, 'S', :E)"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":D"), descricao},
         {QStringLiteral(":E"), m_empresa.codigo}});
    t.commit();
    return codigo;
}

Produto ImportacaoProdutos::novo(const QDate& hoje) {
    return m_produtos.novoEmBloco(m_empresaProduto, hoje);
}

// Reads CSTICMS and SITUACAO_TRIBUTARIA from the product, so fiscal() has to fill them first. When
// neither asks for a CEST, the sheet's value is ignored and the product's field is left alone.
QString ImportacaoProdutos::cest(Produto& p, const QStringList& campos) {
    const QString cst = p.texto(QStringLiteral("CSTICMS")).trimmed();
    // The second and third characters decide: "060" gives "60", which requires a CEST, while "000"
    // gives "00", which doesn't.
    const QString situacao = cst.mid(1, 2);
    const bool exige = situacao == QLatin1String("10") || situacao == QLatin1String("30") ||
                       situacao == QLatin1String("60") || situacao == QLatin1String("70") ||
                       p.texto(QStringLiteral("SITUACAO_TRIBUTARIA")) == QLatin1String("F");
    if (!exige)
        return {};
    const QString valor = planilha::lerTexto(campos[12].trimmed());
    if (valor.isEmpty() || valor == QLatin1String("0") || valor.size() != 7)
        return u("CEST inválido. Verifique tamanho do campo (máx=7)");
    if (!m_cests.contains(valor))
        return u("CEST não existe");
    p.definir(QStringLiteral("CEST"), valor);
    return {};
}

// The two flags let alterar() make the CFOP and situation checks at one point and the CST/CSOSN
// check later, while incluir() makes both at once. Values are set as they pass, so after a refusal
// the product is half filled and must not be stored.
QString ImportacaoProdutos::fiscal(Produto& p, const QStringList& campos, bool cstCest, bool cfopSituacao) {
    if (cfopSituacao) {
        const QString cfop = campos[13].trimmed();
        if (cfop.size() != 4)
            return u("CFOP inválido. Verifique tamanho do campo (máx=4)");
        if (!m_cfops.contains(cfop))
            return u("CFOP não existe");
        p.definir(QStringLiteral("CFOP"), cfop);
        const QString letra = situacaoLetra(campos[16].trimmed());
        if (letra.isEmpty())
            return u("Situação tributária inválida");
        p.definir(QStringLiteral("SITUACAO_TRIBUTARIA"), letra);
    }
    if (cstCest) {
        const QString cst = campos[14];
        if (cst.trimmed().isEmpty() || cst.size() != 3)
            return u("CST/CSOSN inválido. Verifique tamanho do campo (máx=3)");
        if (!m_csosn.contains(cst.trimmed()))
            return u("CST/CSOSN inválido");
        // The company's crt picks the field: CSOSN for 1, 2 and 4, CSTICMS for 3. With another crt
        // the code is checked but stored in neither.
        if (m_empresa.crt == 1 || m_empresa.crt == 2 || m_empresa.crt == 4)
            p.definir(QStringLiteral("CSOSN"), cst.trimmed());
        else if (m_empresa.crt == 3)
            p.definir(QStringLiteral("CSTICMS"), cst.trimmed());
    }
    return {};
}

// Returns from the calling function with the refusal text if x gives one; x is evaluated once. It
// expands to a bare "if", so an "else" placed right after it would bind to that "if" and not to an
// outer one. Use braces when an "else" follows, as incluir() does for the NCM.
#define VERIFICA(x)                                                                                          \
    if (const QString recusa = (x); !recusa.isEmpty())                                                       \
    return recusa

// Copies the fields into l without judging most of them; only an unknown Bar/Cozinha text is
// refused here. The sheet's first column, the code, isn't read, since products are matched by
// name.
QString ImportacaoProdutos::lerLinha(const QStringList& campos, LinhaPlanilha& l) {
    const auto texto = [&](int i) { return planilha::lerTexto(campos[i].trimmed()); };
    l.nome = texto(1).toUpper();
    l.barras = texto(2);
    l.referencia = texto(4);
    l.categoria = texto(3);
    // Too large or malformed text is silently replaced here, which is why grande() and estoque()
    // go back to the raw fields later.
    l.custo = planilha::numero(campos[5]);
    l.preco = planilha::numero(campos[6]);
    l.estoque = planilha::numero(campos[7]);
    l.tipo = campos[8].trimmed().toUpper();
    // Only the exact text "Sim" counts as yes. For the composition column "Não" is tested
    // separately, so a blank or other text sets neither kit nor naoComposicao, and the fiscal
    // columns are then not read.
    l.pesado = campos[9].trimmed() == QLatin1String("Sim");
    l.kit = campos[10].trimmed() == QLatin1String("Sim");
    l.naoComposicao = campos[10].trimmed() == u("Não");
    l.ncm = campos[11].trimmed();
    // "Bar" or "Cozinha"; a sheet without the column (or a blank) leaves the product's as it is.
    const QString barCozinha = campos.size() > planilha::ColunasSemBarCozinha
                                   ? campos[planilha::ColunasSemBarCozinha].trimmed()
                                   : QString();
    if (barCozinha.compare(QLatin1String("Bar"), Qt::CaseInsensitive) == 0)
        l.tipoAlimento = QStringLiteral("B");
    else if (barCozinha.compare(QLatin1String("Cozinha"), Qt::CaseInsensitive) == 0)
        l.tipoAlimento = QStringLiteral("C");
    else if (!barCozinha.isEmpty())
        return u("Bar/Cozinha inválido: use Bar ou Cozinha");
    return {};
}

QString ImportacaoProdutos::grande(const QStringList& campos, int i) {
    // Beyond what the columns hold: refused by the column's name, never read as 0.
    if (!planilha::numeroGrande(campos[i]))
        return {};
    return u("%1 grande demais: o máximo é %2")
        .arg(planilha::cabecalho()[i],
             Quantidade::parse(QLatin1String(planilha::MaiorNumero))->toBrazilian(2));
}

// The order matters for the message: size first, then text that isn't a number, then a negative
// amount. The first two look at the raw field because l.estoque no longer shows the difference.
// Zero is accepted.
QString ImportacaoProdutos::estoque(const QStringList& campos, const LinhaPlanilha& l) {
    VERIFICA(grande(campos, 7));
    // A stock that is no number is refused as a price is, never read as 0.
    if (planilha::naoNumero(campos[7]))
        return u("Estoque inválido: \"%1\" não é um número").arg(trechoLegivel(campos[7].trimmed(), 20));
    if (l.estoque < Quantidade())
        return u("Estoque inválido");
    return {};
}

// A blank barcode becomes SemGtin. proprio is the code of the product being changed, left out of
// the duplicate search so that a product doesn't clash with itself.
QString ImportacaoProdutos::verificarBarras(Produto& p, const QString& barras, int proprio) {
    if (barras.isEmpty()) {
        p.definir(QStringLiteral("CODBARRA"), SemGtin);
        return {};
    }
    const qsizetype n = barras.size();
    if (!(n == 8 || n == 11 || n == 12 || n == 13 || n == 14 || barras == SemGtin))
        return u("Código de barras inválido. Verifique tamanho do campo (min=8/máx=14)");
    // "SEM GTIN" is shared by many products, and a product keeps its own barcode.
    if (barras != SemGtin) {
        // The search has no company condition, so a barcode held by another company's product is
        // refused too.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT FIRST 1 1 FROM PRODUTO WHERE CODBARRA = :B AND CODIGO <> :C"));
        c.bind(QStringLiteral(":B"), barras).bind(QStringLiteral(":C"), proprio).executar();
        if (c.proximo())
            return u("Código de barras já cadastrado");
    }
    p.definir(QStringLiteral("CODBARRA"), barras);
    return {};
}

QString ImportacaoProdutos::verificarTipo(Produto& p, const QString& tipo) {
    if (tipo.size() != 2)
        return u("Tipo inválido. Verifique tamanho do campo (máx=2)");
    // The sheet carries two characters but the product stores the whole entry: "09" sets
    // "09-SERVIÇOS".
    for (const QString& t : tipos())
        if (t.startsWith(tipo)) {
            p.definir(QStringLiteral("TIPO"), t);
            return {};
        }
    return u("Tipo inválido");
}

QString ImportacaoProdutos::verificarNcm(Produto& p, const QString& ncm) {
    if (ncm.size() != 8)
        return u("NCM inválido. Verifique tamanho do campo (máx=8)");
    // With no IBPT codes loaded there is nothing to compare with, so an NCM of eight characters is
    // accepted. The warning is given once per run, however many lines it applies to.
    if (m_ncms.isEmpty()) {
        if (!m_avisouIbptVazio) {
            m_avisouIbptVazio = true;
            const QString aviso =
                u("A tabela IBPT não está carregada: os NCM da planilha foram mantidos sem "
                  "conferência.\r\nCarregue a tabela IBPT (Lei Federal 12.741/12) em Fiscal → "
                  "IBPT/NCM.");
            m_avisos << aviso;
            log(aviso);
        }
    } else if (!m_ncms.contains(ncm)) {
        return u("NCM não existe. Verifique se a tabela IBPT (Lei Federal 12.741/12) está atualizada");
    }
    p.definir(QStringLiteral("NCM"), ncm);
    return {};
}

QString ImportacaoProdutos::verificarPisCofins(Produto& p, const QStringList& campos) {
    const QString csts = campos[15].trimmed();
    if (csts.isEmpty() || !m_pisCofins.contains(csts))
        return u("PIS/COFINS inválido");
    p.definir(QStringLiteral("CSTS"), csts);
    return {};
}

// The group comes last because grupo() may insert a row that survives a refusal. A line turned
// down for its barcode, reference or category length therefore creates no group, though one
// refused by a later check can still leave one.
QString ImportacaoProdutos::identificacao(Produto& p, const LinhaPlanilha& l, int proprio) {
    p.definir(QStringLiteral("DESCRICAO"), l.nome);
    VERIFICA(verificarBarras(p, l.barras, proprio));
    if (l.referencia.isEmpty() || l.referencia.size() > 20)
        return u("Código do produto inválido. Verifique tamanho do campo (máx=20)");
    p.definir(QStringLiteral("REFERENCIA"), l.referencia);
    if (l.categoria.isEmpty() || l.categoria.size() > 35)
        return u("Categoria inválida. Verifique tamanho do campo (máx=35)");
    p.definir(QStringLiteral("GRUPO"), grupo(l.categoria));
    return {};
}

// The name in capitals is the key: a match is changed, anything else becomes a new product, so
// renaming a product in the sheet adds a second one. If several products share the name, the
// lowest code is taken.
QString ImportacaoProdutos::gravarLinha(const QStringList& campos, const QDate& hoje) {
    LinhaPlanilha l;
    VERIFICA(lerLinha(campos, l));
    // Only the session company's products are matched. The order is not taken from the key's index, which
    // the engine would walk whole for a description no product has.
    Consulta busca(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM PRODUTO WHERE DESCRICAO = :D AND "
                                             "EMPRESA = :E ORDER BY CODIGO + 0"));
    busca.bind(QStringLiteral(":D"), l.nome).bind(QStringLiteral(":E"), m_empresa.codigo).executar();
    std::optional<Produto> lido;
    if (busca.proximo()) {
        lido = m_produtos.ler(static_cast<int>(busca.inteiro(QStringLiteral("CODIGO"))));
        if (!lido)
            throw Erro(u("Produto não encontrado."));
    }
    if (l.nome.isEmpty() || l.nome.size() > 100)
        return u("Nome inválido. Verifique tamanho do campo (máx=100)");
    return lido ? alterar(campos, l, *lido, hoje) : incluir(campos, l, hoje);
}

QString ImportacaoProdutos::incluir(const QStringList& campos, const LinhaPlanilha& l, const QDate& hoje) {
    // Tested before novo(), so a refused kit never takes a product code.
    if (l.kit)
        return recusaKit();
    Produto p = novo(hoje);
    // Releases the code taken by novo() on every way out, refusals and exceptions included. It is
    // declared before the transaction below and so is destroyed after it, when the write has
    // already been committed or abandoned.
    struct Libera {
        Produtos& produtos;
        int codigo;
        ~Libera() { produtos.liberar(codigo); }
    } libera{m_produtos, p.codigo()};
    // A new product has no stored row to leave out of the barcode search, so -1 is passed in place
    // of its code.
    VERIFICA(identificacao(p, l, -1));
    p.definir(QStringLiteral("UNIDADE"), QStringLiteral("UN"));
    p.definir(QStringLiteral("ATIVO"), QStringLiteral("S"));
    p.definir(QStringLiteral("PR_CUSTO2"), Currency());
    p.definir(QStringLiteral("PERC_CUSTO"), Currency());
    VERIFICA(grande(campos, 5));
    p.definir(QStringLiteral("PR_CUSTO"), moeda(l.custo));
    VERIFICA(grande(campos, 6));
    // A price that isn't a number was read as zero and is refused here as well. A cost of zero is
    // accepted for a new product, unlike in alterar().
    if (l.preco <= Quantidade())
        return u("Preço inválido");
    p.definir(QStringLiteral("PR_VENDA"), moeda(l.preco));
    p.definir(QStringLiteral("QTD_MIN"), Quantidade::fromInt(1));
    p.definir(QStringLiteral("E_MEDIO"), Currency());
    if (!l.ncm.isEmpty() && l.ncm != QLatin1String("0")) {
        VERIFICA(verificarNcm(p, l.ncm));
    } else {
        p.definir(QStringLiteral("NCM"), QStringLiteral("00000000"));
    }
    p.definir(QStringLiteral("MARGEM"), m_empresa.lucroPadrao);
    VERIFICA(estoque(campos, l));
    p.definir(QStringLiteral("QTD_ATUAL"), l.estoque);
    // Must come before fiscal() and cest(): it clears the CFOP, CST, CSOSN, CEST and situation
    // fields they fill, and run later it would erase them.
    padroesNovo(p, l);
    if (l.naoComposicao) {
        VERIFICA(fiscal(p, campos, true, true));
        VERIFICA(cest(p, campos));
    }
    p.definir(QStringLiteral("ALIQ_ICM"), m_empresa.aliqIcms);
    p.definir(QStringLiteral("ALIQ_PIS"), m_empresa.aliqPis);
    p.definir(QStringLiteral("ALIQ_COF"), m_empresa.aliqCof);
    if (l.naoComposicao)
        VERIFICA(verificarPisCofins(p, campos));
    p.definir(QStringLiteral("DATA_PRECO"), hoje);
    p.definir(QStringLiteral("DT_CADASTRO"), hoje);
    p.definir(QStringLiteral("PRECO_NDECIMAL"), 2);
    VERIFICA(verificarTipo(p, l.tipo));
    p.definir(QStringLiteral("ID_USUARIO"), m_sessao.usuario > 0 ? QVariant(m_sessao.usuario) : QVariant());
    if (m_empresa.uf == QLatin1String("SC")) {
        p.definir(QStringLiteral("IAT"), QStringLiteral("A"));
        p.definir(QStringLiteral("IPPT"), QStringLiteral("T"));
    }
    // gravar() keeps the first stock as the initial one; a sheet's stock is no document.
    Transacao t(m_conexao);
    // Both statements share one transaction, so the product can't be left stored with the sheet's
    // stock as its initial stock.
    m_produtos.gravar(p, true, hoje);
    m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET ESTOQUE_INICIAL = 0 WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), p.codigo()}});
    t.commit();
    return {};
}

void ImportacaoProdutos::padroesNovo(Produto& p, const LinhaPlanilha& l) {
    for (const char* c : {"QTD_ATACADO", "PESO_L", "PESO_B", "ICMS_DIFERIDO", "PR_CUSTO_ANTERIOR",
                          "PR_VENDA_ANTERIOR", "QTD_FISCAL", "ULT_COMPRA", "ULT_COMPRA_ANTERIOR",
                          "MVA_NORMAL", "PRECO_ATACADO", "COMISSAO", "DESCONTO", "DIAS_VALIDADE", "ORIGEM"})
        p.definir(QLatin1String(c), 0);
    for (const char* c :
         {"COMBUSTIVEL", "REMEDIO", "FABRICADO", "CHATBOOT", "PAGA_COMISSAO", "PRECO_VARIAVEL", "RESTAUTANTE",
          "SERIAL", "GRADE", "FRACIONADO", "ECOMPLEMENTO", "TRIBUTACAO_MONOFASICA", "COMPOSICAO"})
        p.definir(QLatin1String(c), QStringLiteral("N"));
    p.definir(QStringLiteral("SERVICO"), servicoDoTipo(l.tipo) ? QStringLiteral("S") : QStringLiteral("N"));
    p.definir(QStringLiteral("EFISCAL"), QStringLiteral("S"));
    p.definir(QStringLiteral("APLICACAO"), QStringLiteral(" "));
    p.definir(QStringLiteral("TIPO_ALIMENTO"), l.tipoAlimento);
    p.definir(QStringLiteral("PRODUTO_PESADO"), l.pesado ? QStringLiteral("S") : QStringLiteral("N"));
    // Cleared to null, not to a default, so a line whose composition isn't "Não" leaves these
    // fields empty.
    for (const char* c : {"CFOP", "CSTICMS", "CSOSN", "CSTS", "CEST", "SITUACAO_TRIBUTARIA"})
        p.definir(QLatin1String(c), QVariant());
}

QString ImportacaoProdutos::alterar(const QStringList& campos, const LinhaPlanilha& l, const Produto& lido,
                                    const QDate& hoje) {
    // All changes go to a copy. lido stays as it was read, because gravar() receives it and the
    // type and stock comparisons below need the old values.
    Produto p = lido;
    VERIFICA(identificacao(p, l, p.codigo()));
    VERIFICA(grande(campos, 6));
    if (l.preco <= Quantidade())
        return u("Preço inválido");
    p.definir(QStringLiteral("PR_VENDA"), moeda(l.preco));
    VERIFICA(grande(campos, 5));
    if (l.custo <= Quantidade())
        return u("Custo inválido");
    p.definir(QStringLiteral("PR_CUSTO"), moeda(l.custo));
    VERIFICA(estoque(campos, l));
    // A blank or "0" in the sheet keeps the product's present NCM, whereas incluir() sets
    // "00000000" in that case.
    if (l.naoComposicao && !l.ncm.isEmpty() && l.ncm != QLatin1String("0"))
        VERIFICA(verificarNcm(p, l.ncm));
    p.definir(QStringLiteral("PRODUTO_PESADO"), l.pesado ? QStringLiteral("S") : QStringLiteral("N"));
    // The sheet can't carry components: "Sim" keeps a kit a kit, and makes none of a product without them.
    if (l.kit && CadastroProduto(m_conexao, m_sessao).componentes(p.codigo()) == 0)
        return recusaKit();
    p.definir(QStringLiteral("COMPOSICAO"), l.kit ? QStringLiteral("S") : QStringLiteral("N"));
    // Null means that the sheet said nothing, so the stored value is kept; lerLinha() leaves the
    // field null for a missing or blank column.
    if (!l.tipoAlimento.isNull())
        p.definir(QStringLiteral("TIPO_ALIMENTO"), l.tipoAlimento);
    if (l.naoComposicao)
        VERIFICA(fiscal(p, campos, false, true));
    VERIFICA(verificarTipo(p, l.tipo));
    // The type read decides a service; a product that leaves the services type stops being one, any other
    // keeps the switch its form gave it.
    if (servicoDoTipo(l.tipo))
        p.definir(QStringLiteral("SERVICO"), QStringLiteral("S"));
    else if (servicoDoTipo(lido.texto(QStringLiteral("TIPO")).left(2)))
        p.definir(QStringLiteral("SERVICO"), QStringLiteral("N"));
    if (l.naoComposicao) {
        VERIFICA(verificarPisCofins(p, campos));
        VERIFICA(fiscal(p, campos, true, false));
        // Comes after both halves of fiscal(), since it depends on the situation set by one and on
        // the CST set by the other.
        VERIFICA(cest(p, campos));
    }
    if (p.valor(QStringLiteral("TRIBUTACAO_MONOFASICA")).isNull())
        p.definir(QStringLiteral("TRIBUTACAO_MONOFASICA"), QStringLiteral("N"));
    p.definir(QStringLiteral("ID_USUARIO"), m_sessao.usuario > 0 ? QVariant(m_sessao.usuario) : QVariant());
    p.definir(QStringLiteral("DT_ALTERADO"), hoje);
    const bool sc = m_empresa.uf == QLatin1String("SC");
    if (sc) {
        p.definir(QStringLiteral("IAT"), QStringLiteral("A"));
        p.definir(QStringLiteral("IPPT"), QStringLiteral("T"));
    }
    Transacao t(m_conexao);
    // p still holds the old stock at this point, so gravar() runs without the sheet's new
    // quantity; that is written by the separate statement below, in the same transaction.
    m_produtos.gravar(p, false, hoje, &lido);
    // The sheet sets the stock itself; the stock digest follows it.
    if (l.estoque != lido.estoque()) {
        // The new stock has to be on p before hashEst() is called, or the digest stored for SC
        // would belong to the old quantity.
        p.definir(QStringLiteral("QTD_ATUAL"), l.estoque);
        m_conexao.executar(
            QStringLiteral("UPDATE PRODUTO SET QTD_ATUAL = :Q WHERE CODIGO = :C"),
            {{QStringLiteral(":Q"), l.estoque.toString()}, {QStringLiteral(":C"), p.codigo()}});
        if (sc)
            m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET HASH_EST = :H WHERE CODIGO = :C"),
                               {{QStringLiteral(":H"), p.hashEst()}, {QStringLiteral(":C"), p.codigo()}});
    }
    t.commit();
    return {};
}

#undef VERIFICA

} // namespace ortaga::catalogo
