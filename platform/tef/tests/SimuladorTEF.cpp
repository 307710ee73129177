/*
 * Plays the manager's side of the file exchange inside the test's own thread. Each wait of an
 * attached component advances the fake clock and runs one step, which takes the request file,
 * records its fields and writes the status file. CRT, ADM and CDP also get an answer file built
 * from the next scripted answer; other requests get the status alone and use up no script entry.
 */
#include "SimuladorTEF.h"

#include <QDir>
#include <QFile>

namespace ortaga::tef::teste {

namespace {

void gravar(const QString& caminho, const QString& texto) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto.toLatin1());
}

} // namespace

RespostaSimulada aprova(const QString& nsu, const QString& rede, const QString& cnpj, const QString& tipo) {
    RespostaSimulada r;
    r.nsu = nsu;
    r.rede = rede;
    r.cnpj = cnpj;
    r.tipo = tipo;
    return r;
}

// The default NSU and slips stay set but are never sent, as passo writes them only for approvals.
RespostaSimulada recusa(const QString& mensagem) {
    RespostaSimulada r;
    r.aprova = false;
    r.mensagem = mensagem;
    return r;
}

// Stays an approval, because passo sends the typed text only in that branch.
RespostaSimulada digita(const QString& texto) {
    RespostaSimulada r;
    r.digitado = texto;
    return r;
}

// `gp` must be a file-exchange manager: for the others ArquivosPadrao has no value to dereference.
SimuladorTEF::SimuladorTEF(const QString& raiz, TOrtaTEFTipo gp)
    : m_raiz(raiz), m_arquivos(*ArquivosPadrao(gp)) {}

QStringList SimuladorTEF::headers() const {
    QStringList r;
    for (const auto& c : recebidas)
        r << c.value(QStringLiteral("000-000"));
    return r;
}

// The handlers capture this simulator, so it must live as long as the component may call them.
void SimuladorTEF::ligar(TOrtaTEFD& tef) {
    tef.RaizTroca = m_raiz;
    tef.Relogio = [this] { return relogio; };
    tef.Esperar = [this](int ms) {
        relogio = relogio.addMSecs(ms);
        passo();
    };
}

void SimuladorTEF::passo() {
    const QDir raiz(m_raiz);
    QFile f(raiz.filePath(m_arquivos.requisicao));
    if (mudo || !f.open(QIODevice::ReadOnly))
        return;
    const TRespostaTEF req = TRespostaTEF::ler(QString::fromLatin1(f.readAll()));
    f.close();
    // Removed so that the next wait does not answer the same request twice.
    f.remove();
    recebidas << req.Campos;
    const QString cabecalho = QStringLiteral("000-000 = %1\r\n001-000 = %2\r\n").arg(req.Header).arg(req.ID);
    gravar(raiz.filePath(m_arquivos.status), cabecalho + QStringLiteral("999-999 = 0\r\n"));
    if (req.Header != QLatin1String("CRT") && req.Header != QLatin1String("ADM") &&
        req.Header != QLatin1String("CDP"))
        return;
    const RespostaSimulada s = roteiro.isEmpty() ? RespostaSimulada() : roteiro.takeFirst();
    QString t = cabecalho + QStringLiteral("009-000 = %1\r\n").arg(s.aprova ? 0 : 5);
    if (s.aprova) {
        // The requested amount is echoed, so 4850 returns as a total of 48.50. Passing the values
        // in one `arg` call keeps a '%' inside one of them from being taken for a placeholder.
        t +=
            QStringLiteral("003-000 = %1\r\n010-000 = %2\r\n012-000 = %3\r\n011-000 = %4\r\n600-000 = %5\r\n")
                .arg(req.Campos.value(QStringLiteral("003-000")), s.rede, s.nsu, s.tipo, s.cnpj);
        t += QStringLiteral("710-000 = %1\r\n").arg(s.via1.size());
        // Slip lines count from 1 with three digits: the first is 711-001.
        for (int i = 0; i < s.via1.size(); ++i)
            t += QStringLiteral("711-%1 = \"%2\"\r\n").arg(i + 1, 3, 10, QLatin1Char('0')).arg(s.via1[i]);
        t += QStringLiteral("712-000 = %1\r\n").arg(s.via2.size());
        for (int i = 0; i < s.via2.size(); ++i)
            t += QStringLiteral("713-%1 = \"%2\"\r\n").arg(i + 1, 3, 10, QLatin1Char('0')).arg(s.via2[i]);
        if (!s.digitado.isEmpty())
            t += QStringLiteral("501-000 = %1\r\n").arg(s.digitado);
    }
    // Outside the approval branch, since a refusal carries its reason here.
    if (!s.mensagem.isEmpty())
        t += QStringLiteral("030-000 = %1\r\n").arg(s.mensagem);
    gravar(raiz.filePath(m_arquivos.resposta), t + QStringLiteral("999-999 = 0\r\n"));
}

} // namespace ortaga::tef::teste
