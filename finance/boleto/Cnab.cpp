/*
 * Builds the text of a collection remittance, CNAB 240 or CNAB 400, from tables that say which
 * columns a field takes and which function supplies its value. The shared tables come first, a
 * bank's own fields are laid over them, and the result is handed to escrever240 or escrever400.
 * Those walk through the titles and pass a Dados to the field sources, with the remittance, the
 * current title, the running number and, for the trailers, the counts and the total. Text is cut
 * or padded to its columns, while a number that does not fit goes to numeroCampo for the error.
 * Fields that are the same in the whole file are written once into a template line, which is
 * copied for each title.
 */
#include "Cnab.h"

#include <algorithm>
#include <array>

namespace ortaga::boleto::cnab {

// Headers, trailers and the template of a Molde are written with a Dados that has no title. A
// title field put into such a record by mistake ends in this error instead of reading through a
// null pointer.
const Titulo& Dados::tit() const {
    if (!titulo)
        throw ErroBoleto(QStringLiteral("Campo de título fora de um registro de título."));
    return *titulo;
}

namespace {

// The text is converted once and the closure holds its own QString, so writing a record does not
// convert it again.
Fonte literal(const char* fixo) {
    const QString t = QString::fromLatin1(fixo);
    return [t](const Dados&) { return t; };
}

} // namespace

// A text is cut to its columns without an error.
Campo alfa(int de, int ate, Fonte fonte, const QString& nome) {
    return {de, ate, Tipo::Alfa, std::move(fonte), nome};
}

// The closing true marks the field as fixed: its value does not depend on Dados, so a Molde may
// write it once for all records.
Campo alfa(int de, int ate, const char* fixo) {
    return {de, ate, Tipo::Alfa, literal(fixo), {}, true};
}

// An empty source is allowed and writes zeros, as the bank's number in the base tables does. The
// name is used only in the message for a value that does not fit.
Campo num(int de, int ate, Fonte fonte, const QString& nome) {
    return {de, ate, Tipo::Numero, std::move(fonte), nome};
}

Campo num(int de, int ate, const char* fixo) {
    return {de, ate, Tipo::Numero, literal(fixo), {}, true};
}

// Needs no source: an empty text is padded with blanks over the whole field.
Campo brancos(int de, int ate) {
    return {de, ate, Tipo::Alfa, {}, {}, true};
}

// Also without a source; the numeric type turns the empty value into zeros.
Campo zeros(int de, int ate) {
    return {de, ate, Tipo::Numero, {}, {}, true};
}

// Lays a bank's fields over a base layout. A base field that shares even one column with a bank
// field is dropped whole, not trimmed: a bank field at 24 to 29 removes a base field at 24 to 35,
// and the bank has to supply 30 to 35 itself. Overlaps inside the bank's own list are kept.
Layout sobrepor(const Layout& base, const Layout& banco) {
    Layout r;
    for (const Campo& c : base) {
        // Two closed ranges overlap when each starts no later than the other ends.
        const bool coberto = std::any_of(banco.begin(), banco.end(),
                                         [&](const Campo& b) { return b.de <= c.ate && c.de <= b.ate; });
        if (!coberto)
            r.push_back(c);
    }
    r.insert(r.end(), banco.begin(), banco.end());
    // Records are written in list order, so sorting by first column makes them fill from left to
    // right.
    std::sort(r.begin(), r.end(), [](const Campo& a, const Campo& b) { return a.de < b.de; });
    return r;
}

// Describes what keeps a layout from covering each column exactly once; an empty result means it
// does. For fields 1-3 and 3-5 in a record of 6 the text is "6 sem campo; 3 em dois campos".
QString lacunas(const Layout& layout, int tamanho) {
    // One counter more at each end, for columns 0 and tamanho + 1, lets a field that sticks out be
    // counted without leaving the vector.
    std::vector<int> vezes(static_cast<size_t>(tamanho) + 2, 0);
    for (const Campo& c : layout)
        for (int i = std::max(c.de, 0); i <= std::min(c.ate, tamanho + 1); ++i)
            ++vezes[static_cast<size_t>(i)];
    QStringList r;
    // Joins neighbouring columns that meet the same condition into one range, so a gap from 30 to
    // 35 is reported as 30-35 and not six times.
    const auto faixas = [&](auto condicao, const QString& texto) {
        for (int i = 1; i <= tamanho; ++i) {
            if (!condicao(vezes[static_cast<size_t>(i)]))
                continue;
            int fim = i;
            while (fim < tamanho && condicao(vezes[static_cast<size_t>(fim) + 1]))
                ++fim;
            r << (fim == i ? QString::number(i) : QStringLiteral("%1-%2").arg(i).arg(fim)) + texto;
            // Resumes after the range just reported; the loop's own step moves on to the next
            // column.
            i = fim;
        }
    };
    faixas([](int n) { return n == 0; }, QStringLiteral(" sem campo"));
    faixas([](int n) { return n > 1; }, QStringLiteral(" em dois campos"));
    // A field whose ends are reversed is not counted above, so its columns also show up as
    // uncovered.
    for (const Campo& c : layout)
        if (c.de < 1 || c.ate > tamanho || c.de > c.ate)
            r << QStringLiteral("%1-%2 fora do registro").arg(c.de).arg(c.ate);
    return r.join(QStringLiteral("; "));
}

namespace {

// A text field's characters: upper case without accents (the marks of the decomposed text left out),
// anything else outside printable ASCII as a blank.
void escreverDecomposto(QStringView texto, int tamanho, char* destino, int& n) {
    // The canonical decomposition splits an accented letter into the letter and its mark, so "ç"
    // becomes "c" and a cedilla that the loop skips.
    const QString d = texto.toString().normalized(QString::NormalizationForm_D);
    for (qsizetype i = 0; i < d.size() && n < tamanho; ++i) {
        if (d[i].category() == QChar::Mark_NonSpacing)
            continue;
        // Upper case is taken one code unit at a time, so the output cannot grow: "ß" has no
        // single capital, stays outside ASCII and becomes one blank.
        const char16_t u = d[i].toUpper().unicode();
        destino[n++] = u >= 0x20 && u < 0x7f ? char(u) : ' ';
    }
}

// The same, one byte for each Latin-1 character: a Latin-1 text holds no combining marks, so each of its
// characters decomposes on its own.
const std::array<char, 256>& tabelaLatin1() {
    // Filled once at first use by the general routine itself, so the quick path and the slow one
    // give the same bytes.
    static const std::array<char, 256> tabela = [] {
        std::array<char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const QChar q{char16_t(c)};
            // Signs that do not decompose, such as "º", become a blank as well.
            char b = ' ';
            int n = 0;
            escreverDecomposto(QStringView(&q, 1), 1, &b, n);
            t[size_t(c)] = b;
        }
        return t;
    }();
    return tabela;
}

} // namespace

// Fills exactly `tamanho` bytes and adds no terminator: "São João" in 10 columns becomes "SAO
// JOAO" and two blanks.
void escreverTexto(QStringView texto, int tamanho, char* destino) {
    int n = 0;
    // Names and addresses in Portuguese normally fit in Latin-1, where one table lookup per
    // character replaces the normalization.
    if (std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x100; })) {
        const auto& tabela = tabelaLatin1();
        for (qsizetype i = 0; i < texto.size() && n < tamanho; ++i)
            destino[n++] = tabela[texto[i].unicode()];
    } else {
        escreverDecomposto(texto, tamanho, destino, n);
    }
    std::fill(destino + n, destino + std::max(tamanho, n), ' ');
}

// Right-aligns the digits with zeros in front: "5" in 3 columns gives 005, and an empty text gives
// all zeros. On false nothing has been written to `destino`.
bool escreverNumero(QStringView digitos, int tamanho, char* destino) {
    QStringView d = digitos.trimmed();
    // Only ASCII digits pass, because the copy below narrows each one to a single byte.
    if (!std::all_of(d.begin(), d.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // Leading zeros go only as far as needed: "00123" in 4 columns becomes 0123, while "12345"
    // stays too long and is refused.
    while (d.size() > tamanho && d.front() == u'0')
        d = d.mid(1);
    if (d.size() > tamanho)
        return false;
    const qsizetype zeros = tamanho - d.size();
    std::fill(destino, destino + zeros, '0');
    for (qsizetype i = 0; i < d.size(); ++i)
        destino[zeros + i] = char(d[i].unicode());
    return true;
}

namespace {

// One field written at its columns of `linha` (a record of `tamanho` bytes).
void escreverCampo(const Campo& c, int tamanho, const Dados& dados, char* linha) {
    // Checked before the pointer is worked out, since a field outside the record would write
    // beyond the line's buffer.
    if (c.de < 1 || c.ate > tamanho || c.de > c.ate)
        throw ErroBoleto(QStringLiteral("Campo %1 a %2 fora do registro de %3 posições.")
                             .arg(c.de)
                             .arg(c.ate)
                             .arg(tamanho));
    // Both ends belong to the field: 4 to 7 is four columns.
    const int n = c.ate - c.de + 1;
    const QString valor = c.fonte ? c.fonte(dados) : QString();
    // Columns count from 1 and bytes from 0.
    char* destino = linha + c.de - 1;
    // The two types treat excess differently: a shortened name is still usable, but a number
    // without some of its digits would be another number.
    if (c.tipo == Tipo::Alfa)
        escreverTexto(valor, n, destino);
    else if (!escreverNumero(valor, n, destino))
        // The field's name is only needed for the message.
        numeroCampo(valor, n,
                    c.nome.isEmpty() ? QStringLiteral("Campo %1 a %2").arg(c.de).arg(c.ate) : c.nome);
}

// Two bytes longer than the record, for the line end: 242 for a record of 240 and 402 for one of
// 400. The writers reserve space by these sizes. Columns no field covers stay blank.
QByteArray linhaVazia(int tamanho) {
    QByteArray linha(tamanho + 2, ' ');
    linha[tamanho] = '\r';
    linha[tamanho + 1] = '\n';
    return linha;
}

// Whether a field's source reads only the remittance and its beneficiary, the same in every record of a file.
bool doArquivo(const Campo& c) {
    using F = QString (*)(const Dados&);
    // These sources are read once, with no title and no running number set. One that uses tit(),
    // the sequence or the totals must stay out of the list, or its first result would be repeated
    // in every record or end in an error.
    static const F kDoArquivo[] = {
        fonte::inscricaoCedente,
        fonte::tipoCedente,
        fonte::tipoCedente2,
        fonte::nomeCedente,
        fonte::agencia,
        fonte::agenciaDigito,
        fonte::conta,
        fonte::contaDigito,
        fonte::codigoCedente,
        fonte::convenio,
        fonte::geracao6,
        fonte::geracao8,
        fonte::hora,
        fonte::numeroArquivo,
    };
    // target() gives a pointer only if the field holds a plain function of this type. Closures,
    // such as those of especieDe(), give null and are treated as varying; that costs time but does
    // not change the output.
    const F* f = c.fonte.target<F>();
    return f && std::find(std::begin(kDoArquivo), std::end(kDoArquivo), *f) != std::end(kDoArquivo);
}

// A record written many times in a file: its fixed fields and those of the file once, the others for each
// record. Such a field that overlaps another keeps its place in the order.
class Molde {
public:
    // Keeps pointers to the fields of `layout`, so the layout must outlive the Molde and must not
    // change meanwhile.
    Molde(const Layout& layout, int tamanho, const Dados& dados)
        : m_tamanho(tamanho), m_base(linhaVazia(tamanho)) {
        for (const Campo& c : layout) {
            // Where two fields overlap, the later one in the list wins. A fixed field written into
            // the template ahead of its turn would lose to a varying field it should cover, so
            // only fields that stand alone go there. Comparing addresses keeps a field from
            // counting as its own neighbour.
            const bool sozinho = std::none_of(layout.begin(), layout.end(), [&](const Campo& o) {
                return &o != &c && o.de <= c.ate && c.de <= o.ate;
            });
            if ((c.fixo || doArquivo(c)) && sozinho)
                escreverCampo(c, tamanho, dados, m_base.data());
            else
                m_variaveis.push_back(&c);
        }
    }
    void escrever(QByteArray& arquivo, const Dados& dados) const {
        // The offset is taken before the append and the pointer after it, because the append may
        // move the buffer.
        const qsizetype inicio = arquivo.size();
        arquivo += m_base;
        char* linha = arquivo.data() + inicio;
        for (const Campo* c : m_variaveis)
            escreverCampo(*c, m_tamanho, dados, linha);
    }

private:
    int m_tamanho;
    QByteArray m_base;
    std::vector<const Campo*> m_variaveis;
};

} // namespace

// For headers and trailers, which occur once in a file and gain nothing from a template.
QByteArray registro(const Layout& layout, int tamanho, const Dados& dados) {
    QByteArray linha = linhaVazia(tamanho);
    for (const Campo& c : layout)
        escreverCampo(c, tamanho, dados, linha.data());
    return linha;
}

// ---- FEBRABAN CNAB 240, collection ----

namespace {

// The header of the file.
Layout headerArquivo240() {
    using namespace fonte;
    // The zeros at 164 to 171 and the blanks at 103 to 132 are places for the bank's table to
    // fill. The bank's number has no source here and would come out as 000 if completar240 did not
    // replace it.
    return {
        num(1, 3, nullptr, QStringLiteral("Banco")), // the bank's table names its number
        num(4, 7, "0000"),
        num(8, 8, "0"),
        brancos(9, 17),
        num(18, 18, tipoCedente, QStringLiteral("Tipo de inscrição do beneficiário")),
        num(19, 32, inscricaoCedente, QStringLiteral("CNPJ/CPF do beneficiário")),
        alfa(33, 52, convenio, QStringLiteral("Convênio")),
        num(53, 57, agencia, QStringLiteral("Agência")),
        alfa(58, 58, agenciaDigito),
        num(59, 70, conta, QStringLiteral("Conta")),
        alfa(71, 71, contaDigito),
        brancos(72, 72),
        alfa(73, 102, nomeCedente),
        brancos(103, 132), // bank's name
        brancos(133, 142),
        num(143, 143, "1"), // remittance
        num(144, 151, geracao8, QStringLiteral("Data de geração")),
        num(152, 157, hora, QStringLiteral("Hora de geração")),
        num(158, 163, numeroArquivo, QStringLiteral("Número da remessa")),
        zeros(164, 166), // layout version
        zeros(167, 171), // density
        brancos(172, 191),
        brancos(192, 211),
        brancos(212, 240),
    };
}

// The header of the lot.
Layout headerLote240() {
    using namespace fonte;
    // The file holds a single lot, so the lot's records carry the fixed number 0001.
    return {
        num(1, 3, nullptr, QStringLiteral("Banco")),
        num(4, 7, "0001"),
        num(8, 8, "1"),
        alfa(9, 9, "R"),
        num(10, 11, "01"),
        brancos(12, 13),
        zeros(14, 16), // layout version of the lot
        brancos(17, 17),
        num(18, 18, tipoCedente, QStringLiteral("Tipo de inscrição do beneficiário")),
        num(19, 33, inscricaoCedente, QStringLiteral("CNPJ/CPF do beneficiário")),
        alfa(34, 53, convenio, QStringLiteral("Convênio")),
        num(54, 58, agencia, QStringLiteral("Agência")),
        alfa(59, 59, agenciaDigito),
        num(60, 71, conta, QStringLiteral("Conta")),
        alfa(72, 72, contaDigito),
        brancos(73, 73),
        alfa(74, 103, nomeCedente),
        brancos(104, 143), // message 1
        brancos(144, 183), // message 2
        num(184, 191, numeroArquivo, QStringLiteral("Número da remessa")),
        num(192, 199, geracao8, QStringLiteral("Data de gravação")),
        zeros(200, 207), // credit date
        brancos(208, 240),
    };
}

// Segment P: the title.
Layout segmentoP240() {
    using namespace fonte;
    // The document is written twice, in 15 columns at 63 and in 25 at 196, so a long one can be
    // cut in the first and whole in the second. The blanks at 38 to 57 are left for the bank's
    // form of the own number.
    return {
        num(1, 3, nullptr, QStringLiteral("Banco")),
        num(4, 7, "0001"),
        num(8, 8, "3"),
        num(9, 13, sequencia, QStringLiteral("Registro do lote")),
        alfa(14, 14, "P"),
        brancos(15, 15),
        num(16, 17, ocorrencia, QStringLiteral("Código de movimento")),
        num(18, 22, agencia, QStringLiteral("Agência")),
        alfa(23, 23, agenciaDigito),
        num(24, 35, conta, QStringLiteral("Conta")),
        alfa(36, 36, contaDigito),
        brancos(37, 37),
        brancos(38, 57),   // the bank's own number
        num(58, 58, "1"),  // simple collection
        num(59, 59, "1"),  // registered
        alfa(60, 60, "1"), // traditional document
        num(61, 61, "2"),  // the shop prints the slip
        alfa(62, 62, "2"), // and hands it out
        alfa(63, 77, documento),
        num(78, 85, vencimento8, QStringLiteral("Vencimento")),
        num(86, 100, valor, QStringLiteral("Valor do título")),
        zeros(101, 105),
        brancos(106, 106),
        num(107, 108, especieDe(especiesFebraban(), QStringLiteral("banco")),
            QStringLiteral("Espécie do título")),
        alfa(109, 109, aceite),
        num(110, 117, emissao8, QStringLiteral("Data de emissão")),
        num(118, 118, "3"), // no interest
        zeros(119, 126),
        zeros(127, 141),
        num(142, 142, "0"), // no discount
        zeros(143, 150),
        zeros(151, 165),
        zeros(166, 180),
        zeros(181, 195),
        alfa(196, 220, documento),
        num(221, 221, "3"), // no protest
        num(222, 223, "00"),
        num(224, 224, "2"), // not written off by the bank
        zeros(225, 227),
        num(228, 229, "09"), // real
        zeros(230, 239),
        brancos(240, 240),
    };
}

// Segment Q: the payer.
Layout segmentoQ240() {
    using namespace fonte;
    // Reads the same title as the segment P before it and carries the next running number. The
    // postal code is split over two fields, 5 digits and 3.
    return {
        num(1, 3, nullptr, QStringLiteral("Banco")),
        num(4, 7, "0001"),
        num(8, 8, "3"),
        num(9, 13, sequencia, QStringLiteral("Registro do lote")),
        alfa(14, 14, "Q"),
        brancos(15, 15),
        num(16, 17, ocorrencia, QStringLiteral("Código de movimento")),
        num(18, 18, tipoPagador, QStringLiteral("Tipo de inscrição do pagador")),
        num(19, 33, inscricaoPagador, QStringLiteral("CPF/CNPJ do pagador")),
        alfa(34, 73, nomePagador),
        alfa(74, 113, enderecoPagador),
        alfa(114, 128, bairroPagador),
        num(129, 133, cep5Pagador, QStringLiteral("CEP do pagador")),
        num(134, 136, cep3Pagador, QStringLiteral("CEP do pagador")),
        alfa(137, 151, cidadePagador),
        alfa(152, 153, ufPagador),
        num(154, 154, "0"), // no guarantor
        zeros(155, 169),
        brancos(170, 209),
        zeros(210, 212),
        brancos(213, 232),
        brancos(233, 240),
    };
}

// The trailer of the lot.
Layout trailerLote240() {
    using namespace fonte;
    // The count, the number of titles and the total come from the Dados that escrever240 fills
    // after its loop; with any other they would not match the records written.
    return {
        num(1, 3, nullptr, QStringLiteral("Banco")),
        num(4, 7, "0001"),
        num(8, 8, "5"),
        brancos(9, 17),
        num(18, 23, registros, QStringLiteral("Registros do lote")),
        num(24, 29, titulos, QStringLiteral("Títulos em cobrança simples")),
        num(30, 46, total, QStringLiteral("Valor em cobrança simples")),
        zeros(47, 52),
        zeros(53, 69),
        zeros(70, 75),
        zeros(76, 92),
        zeros(93, 98),
        zeros(99, 115),
        brancos(116, 123),
        brancos(124, 240),
    };
}

// The trailer of the file.
Layout trailerArquivo240() {
    using namespace fonte;
    // Uses the same `registros` source as the lot's trailer, but with another value, which
    // escrever240 sets between the two.
    return {
        num(1, 3, nullptr, QStringLiteral("Banco")),
        num(4, 7, "9999"),
        num(8, 8, "9"),
        brancos(9, 17),
        num(18, 23, "000001"),
        num(24, 29, registros, QStringLiteral("Registros do arquivo")),
        zeros(30, 35),
        brancos(36, 240),
    };
}

} // namespace

// Shared base for the banks' tables. The order of the six calls is the order of the members in
// Layout240.
const Layout240& febraban240() {
    static const Layout240 l{headerArquivo240(), headerLote240(),  segmentoP240(),
                             segmentoQ240(),     trailerLote240(), trailerArquivo240()};
    return l;
}

// Makes a bank's complete layout from the base and its differences. The bank's number is added
// here to all six records, so a bank's own lists leave columns 1 to 3 out.
Layout240 completar240(int banco, const Layout240& b) {
    const Layout240& f = febraban240();
    // Padded to three digits, so 33 becomes 033.
    const QString numero = QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0'));
    // `proprio` is taken by value because a field is appended to it. The closure copies `numero`,
    // since the layout lives on after this function returns.
    const auto junto = [&](const Layout& base, Layout proprio) {
        proprio.push_back({1, 3, Tipo::Numero, [numero](const Dados&) { return numero; }, {}, true});
        return sobrepor(base, proprio);
    };
    return {junto(f.headerArquivo, b.headerArquivo), junto(f.headerLote, b.headerLote),
            junto(f.segmentoP, b.segmentoP),         junto(f.segmentoQ, b.segmentoQ),
            junto(f.trailerLote, b.trailerLote),     junto(f.trailerArquivo, b.trailerArquivo)};
}

// Three titles give ten records: two headers, six segments and two trailers. Without titles the
// four outer records are still written.
QByteArray escrever240(const Layout240& l, const Remessa& r) {
    QByteArray arquivo;
    // Two segments for each title, four outer records, and 242 bytes for each line with its end.
    arquivo.reserve((r.titulos.size() * 2 + 4) * 242);
    arquivo += registro(l.headerArquivo, 240, Dados(r));
    arquivo += registro(l.headerLote, 240, Dados(r));
    int noLote = 0;
    Currency total;
    // Built once, outside the loop, and valid as long as `l` is.
    const Molde p(l.segmentoP, 240, Dados(r)), q(l.segmentoQ, 240, Dados(r));
    for (const Titulo& t : r.titulos) {
        Dados d(r, &t);
        // P and Q share one numbering within the lot. The field has five columns, so title 50000
        // would need 100000 for its segment Q and ends in an error.
        d.sequencia = ++noLote;
        p.escrever(arquivo, d);
        d.sequencia = ++noLote;
        q.escrever(arquivo, d);
        // Each value is rounded before it is added, as centavos() does when it writes it, so the
        // total equals the sum of the amounts in the file: 10.004 twice gives 20.00, not 20.01.
        total = total + t.valor.rounded(2);
    }
    Dados fim(r);
    // The lot's count includes its own header and trailer: six segments make 8.
    fim.registros = noLote + 2;
    fim.titulos = static_cast<int>(r.titulos.size());
    fim.total = total;
    arquivo += registro(l.trailerLote, 240, fim);
    // The file's count adds the file's header and trailer as well: 10 for the same three titles.
    fim.registros = noLote + 4;
    arquivo += registro(l.trailerArquivo, 240, fim);
    return arquivo;
}

// One numbering runs through the whole file: with three titles the header is 1, the titles are 2
// to 4 and the trailer is 5.
QByteArray escrever400(const Layout400& l, const Remessa& r) {
    QByteArray arquivo;
    arquivo.reserve((r.titulos.size() + 2) * 402);
    int sequencia = 0;
    Dados h(r);
    h.sequencia = ++sequencia;
    arquivo += registro(l.header, 400, h);
    Currency total;
    // The numbers change from title to title, so the template is made from a Dados without one.
    const Molde detalhe(l.detalhe, 400, Dados(r));
    for (const Titulo& t : r.titulos) {
        Dados d(r, &t);
        d.sequencia = ++sequencia;
        detalhe.escrever(arquivo, d);
        total = total + t.valor.rounded(2);
    }
    Dados fim(r);
    fim.sequencia = ++sequencia;
    // Taken after the last step, so it counts the header and the trailer too.
    fim.registros = sequencia;
    fim.titulos = static_cast<int>(r.titulos.size());
    fim.total = total;
    arquivo += registro(l.trailer, 400, fim);
    return arquivo;
}

// Columns 27 to 394 are left open for the bank's table, which has to cover all of them.
Layout header400() {
    using namespace fonte;
    return {num(1, 1, "0"),           num(2, 2, "1"),
            alfa(3, 9, "REMESSA"),    num(10, 11, "01"),
            alfa(12, 26, "COBRANCA"), num(395, 400, sequencia, QStringLiteral("Sequencial do registro"))};
}

// Covers columns 109 to 234; the bank supplies 1 to 108 and 235 to 400 and may replace fields in
// between. The kind comes in as a source because each bank has its own codes.
Layout detalhe400(const char* banco, Fonte especie) {
    using namespace fonte;
    return {
        num(109, 110, ocorrencia, QStringLiteral("Ocorrência")),
        alfa(111, 120, documento),
        num(121, 126, vencimento6, QStringLiteral("Vencimento")),
        num(127, 139, valor, QStringLiteral("Valor do título")),
        num(140, 142, banco),
        zeros(143, 147),
        num(148, 149, std::move(especie), QStringLiteral("Espécie do título")),
        alfa(150, 150, aceite),
        num(151, 156, emissao6, QStringLiteral("Data de emissão")),
        num(157, 158, instrucao1, QStringLiteral("Instrução 1")),
        num(159, 160, instrucao2, QStringLiteral("Instrução 2")),
        zeros(161, 173), // interest per day
        zeros(174, 179), // discount date
        zeros(180, 192), // discount
        zeros(193, 205), // IOF
        zeros(206, 218), // rebate
        num(219, 220, tipoPagador2, QStringLiteral("Tipo de inscrição do pagador")),
        num(221, 234, inscricaoPagador, QStringLiteral("CPF/CNPJ do pagador")),
    };
}

// Complete without a bank's fields: the three of them cover all 400 columns.
Layout trailer400() {
    return {num(1, 1, "9"), brancos(2, 394),
            num(395, 400, fonte::sequencia, QStringLiteral("Sequencial do registro"))};
}

// DM stands first because it is the default for a title without a kind.
const Especies& especiesFebraban() {
    static const Especies e = {{"DM", "02"}, {"DS", "04"}, {"DR", "06"}, {"NP", "12"},
                               {"NS", "16"}, {"RC", "17"}, {"ND", "19"}, {"OU", "99"}};
    return e;
}

// The closure owns its table and the bank's name, since the layout that holds it is used long
// after this call.
Fonte especieDe(Especies tabela, const QString& banco) {
    return [tabela = std::move(tabela), banco](const Dados& d) {
        return especie(d.tit().especieDoc, tabela, banco);
    };
}

// Accepts an abbreviation in any case and with blanks around it, so " dm " finds DM.
QString especie(const QString& especieDoc, const Especies& tabela, const QString& banco) {
    const QString sigla = especieDoc.trimmed().toUpper();
    // Relies on a table with at least one pair.
    if (sigla.isEmpty())
        return tabela.front().second;
    // A value of digits alone is taken as the bank's own code and is not looked up: "2" reaches
    // the file as 02, and "123" fails at the two-column field.
    if (std::all_of(sigla.begin(), sigla.end(), [](QChar c) { return c.isDigit(); }))
        return sigla;
    // Gathered along the way for the message, which lists the table's abbreviations in their
    // order.
    QStringList aceitas;
    for (const auto& [s, codigo] : tabela) {
        if (s == sigla)
            return codigo;
        aceitas << s;
    }
    throw ErroBoleto(QStringLiteral("Espécie do documento %1 não é aceita pelo %2. Use uma destas: %3.")
                         .arg(sigla, banco, aceitas.join(QStringLiteral(", "))));
}

namespace fonte {

// Drops punctuation, so "12.345-6" becomes "123456". A text that is already clean is returned as
// it is, without building a new one.
QString digitos(const QString& s) {
    if (std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return s;
    // The result can only be shorter than the input, so the buffer is never overrun; truncate()
    // then cuts off the part left unset.
    QString r(s.size(), Qt::Uninitialized);
    QChar* p = r.data();
    for (QChar c : s)
        if (c.unicode() < 0x80 ? c >= u'0' && c <= u'9' : c.isDigit())
            *p++ = c;
    r.truncate(p - r.constData());
    return r;
}

namespace {

// "ddMMyyyy" ("ddMMyy" when `seis`) of a date of the years 1000 to 9999, as QDate::toString writes it.
QString dataDigitos(const QDate& d, bool seis) {
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    // The digits below are worked out for a year of four places; other years are left to Qt.
    if (ano < 1000 || ano > 9999)
        return d.toString(seis ? QStringLiteral("ddMMyy") : QStringLiteral("ddMMyyyy"));
    char16_t r[8];
    const auto dois = [&](int i, int v) {
        r[i] = char16_t(u'0' + v / 10);
        r[i + 1] = char16_t(u'0' + v % 10);
    };
    // 5 March 2031 becomes 05, 03 and then 31, or 20 and 31 for the long form.
    dois(0, dia);
    dois(2, mes);
    if (seis) {
        dois(4, ano % 100);
    } else {
        dois(4, ano / 100);
        dois(6, ano % 100);
    }
    // QChar has the size and layout of char16_t, and the length is given because `r` has no
    // terminator.
    return QString(reinterpret_cast<const QChar*>(r), seis ? 6 : 8);
}

} // namespace

// An invalid date, such as one never set, is written as zeros.
QString data6(const QDate& d) {
    return d.isValid() ? dataDigitos(d, true) : QStringLiteral("000000");
}

QString data8(const QDate& d) {
    return d.isValid() ? dataDigitos(d, false) : QStringLiteral("00000000");
}

// raw() counts ten-thousandths, so after rounding to two places a division by 100 leaves whole
// cents: 150.50 is 1505000 and gives "15050". The decimal point is implied by the field. A
// negative amount is stopped here, where the message can name it.
QString centavos(Currency v, const QString& campo) {
    if (v < Currency())
        throw ErroBoleto(QStringLiteral("%1 negativo.").arg(campo));
    return QString::number(v.rounded(2).raw() / 100);
}

QString inscricaoCedente(const Dados& d) {
    return digitos(d.cedente().cnpjCpf);
}

namespace {

// "1"/"2" (or "01"/"02") of a CPF or a CNPJ, as texts that need no copy.
QString textoTipo(const QString& cnpjCpf, bool doisDigitos) {
    // Whatever tipoInscricao does not report as '1' is written as a CNPJ.
    const bool cpf = tipoInscricao(cnpjCpf) == u'1';
    if (doisDigitos)
        return cpf ? QStringLiteral("01") : QStringLiteral("02");
    return cpf ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

QString tipoCedente(const Dados& d) {
    return textoTipo(inscricaoCedente(d), false);
}

QString tipoCedente2(const Dados& d) {
    return textoTipo(inscricaoCedente(d), true);
}

QString nomeCedente(const Dados& d) {
    return d.cedente().nome;
}

QString agencia(const Dados& d) {
    return digitos(d.cedente().agencia);
}

QString agenciaDigito(const Dados& d) {
    return d.cedente().agenciaDigito;
}

QString conta(const Dados& d) {
    return digitos(d.cedente().conta);
}

QString contaDigito(const Dados& d) {
    return d.cedente().contaDigito;
}

QString codigoCedente(const Dados& d) {
    return digitos(d.cedente().codigoCedente);
}

QString convenio(const Dados& d) {
    return digitos(d.cedente().convenio);
}

QString geracao6(const Dados& d) {
    return data6(d.remessa.geracao.date());
}

QString geracao8(const Dados& d) {
    return data8(d.remessa.geracao.date());
}

// QTime gives an empty text for an invalid time, which the numeric field turns into zeros.
QString hora(const Dados& d) {
    return d.remessa.geracao.time().toString(QStringLiteral("HHmmss"));
}

// The number of the remittance itself, not to be confused with sequencia(), the number of the
// record inside the file.
QString numeroArquivo(const Dados& d) {
    return QString::number(d.remessa.sequencia);
}

QString sequencia(const Dados& d) {
    return QString::number(d.sequencia);
}

QString registros(const Dados& d) {
    return QString::number(d.registros);
}

QString titulos(const Dados& d) {
    return QString::number(d.titulos);
}

QString total(const Dados& d) {
    return centavos(d.total, QStringLiteral("Valor total"));
}

// Digits only and not padded; the field that uses it sets the width.
QString carteira(const Dados& d) {
    return digitos(d.tit().carteira);
}

QString documento(const Dados& d) {
    return d.tit().numeroDocumento;
}

QString vencimento6(const Dados& d) {
    return data6(d.tit().vencimento);
}

QString vencimento8(const Dados& d) {
    return data8(d.tit().vencimento);
}

QString valor(const Dados& d) {
    return centavos(d.tit().valor, QStringLiteral("Valor do título"));
}

QString emissao6(const Dados& d) {
    return data6(d.tit().dataDocumento);
}

QString emissao8(const Dados& d) {
    return data8(d.tit().dataDocumento);
}

QString aceite(const Dados& d) {
    return d.tit().aceite ? QStringLiteral("A") : QStringLiteral("N");
}

// Passed on as stored; the numeric field pads it and refuses anything but digits.
QString ocorrencia(const Dados& d) {
    return d.tit().ocorrencia;
}

QString instrucao1(const Dados& d) {
    return d.tit().instrucao1.isEmpty() ? QStringLiteral("00") : d.tit().instrucao1;
}

QString instrucao2(const Dados& d) {
    return d.tit().instrucao2.isEmpty() ? QStringLiteral("00") : d.tit().instrucao2;
}

// The result of tipoInscricao is dropped on purpose: the call is there for its check of the
// number, before any of it is written.
QString inscricaoPagador(const Dados& d) {
    const QString doc = digitos(d.tit().sacado.cnpjCpf);
    tipoInscricao(doc);
    return doc;
}

QString tipoPagador(const Dados& d) {
    return textoTipo(inscricaoPagador(d), false);
}

QString tipoPagador2(const Dados& d) {
    return textoTipo(inscricaoPagador(d), true);
}

QString nomePagador(const Dados& d) {
    return d.tit().sacado.nome;
}

// The house number is joined to the street because the records have one address field: "Rua A" and
// "12" give "Rua A, 12". Without a number no comma is added.
QString enderecoPagador(const Dados& d) {
    const Sacado& s = d.tit().sacado;
    return s.numero.trimmed().isEmpty() ? s.endereco : s.endereco + QStringLiteral(", ") + s.numero.trimmed();
}

QString bairroPagador(const Dados& d) {
    return d.tit().sacado.bairro;
}

// The length must be exact because cep5Pagador and cep3Pagador cut from opposite ends: 12345-678
// gives 12345 and 678, while a shorter code would use some digits twice. The message names the
// payer, as a file holds many.
QString cepPagador(const Dados& d) {
    const QString cep = digitos(d.tit().sacado.cep);
    if (cep.size() != 8)
        throw ErroBoleto(QStringLiteral("CEP do pagador %1 deve ter 8 dígitos: %2")
                             .arg(d.tit().sacado.nome, d.tit().sacado.cep));
    return cep;
}

QString cep5Pagador(const Dados& d) {
    return cepPagador(d).left(5);
}

QString cep3Pagador(const Dados& d) {
    return cepPagador(d).right(3);
}

QString cidadePagador(const Dados& d) {
    return d.tit().sacado.cidade;
}

QString ufPagador(const Dados& d) {
    return d.tit().sacado.uf;
}

} // namespace fonte

} // namespace ortaga::boleto::cnab
