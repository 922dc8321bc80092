-- The letters to the parties declared in one company's 347 of the year (procedure
-- SPLstCarta34717 of the program's catalog).
-- Named parameters (the first nine in the order of the call):
--   emp, ano, apli   the company, the fiscal year and the application of its 347
--   texto            the free text of the letters (a blank when none)
--   tabla            'S': the parties that get a letter are also left in carta347
--   uno, nif         uno 'S': only the party of that NIF
--   p8, p9           fixed by the callers, not used
--   equipo           the computer whose carta347 rows are replaced
-- One row per declared party and key (the company's marker row 999999 and rows
-- without a party NIF get no letter), with the company's and the party's names
-- and addresses from the address book, by party NIF, key and party code.
DELETE FROM carta347
WHERE usu = CAST(:equipo AS VARCHAR(50)) AND emp = CAST(:emp AS INTEGER) AND CAST(:tabla AS VARCHAR(1)) = 'S';

INSERT INTO carta347 (usu, emp, cif, b347_nif, b347_nom, dir_email)
SELECT CAST(:equipo AS VARCHAR(50)), m.emp, m.cif, m.b347_nif,
       TRIM(COALESCE(m.b347_ape1, '') || CASE WHEN COALESCE(m.b347_ape2, '') = '' THEN '' ELSE ' ' || m.b347_ape2 END
            || CASE WHEN COALESCE(m.b347_nom, '') = '' THEN '' ELSE ' ' || m.b347_nom END),
       MAX(COALESCE(p.dir_email, ''))
FROM mod347 m
LEFT JOIN zavoruzadi.dircon p ON p.dir_nif = m.b347_nif AND p.dir_prin = 'S'
WHERE CAST(:tabla AS VARCHAR(1)) = 'S'
  AND m.emp = CAST(:emp AS INTEGER) AND m.ano = CAST(:ano AS INTEGER) AND m.apli = CAST(:apli AS VARCHAR(1))
  AND COALESCE(m.b347_cod, 999999) <> 999999 AND COALESCE(m.b347_nif, '') <> ''
  AND (CAST(:uno AS VARCHAR(1)) <> 'S' OR m.b347_nif = TRIM(CAST(:nif AS VARCHAR(15))))
GROUP BY m.emp, m.cif, m.b347_nif, m.b347_ape1, m.b347_ape2, m.b347_nom;

SELECT m.emp, m.cif,
       TRIM(COALESCE(e.dir_ape1, '') || CASE WHEN COALESCE(e.dir_ape2, '') = '' THEN '' ELSE ' ' || e.dir_ape2 END
            || CASE WHEN COALESCE(e.dir_nom, '') = '' THEN '' ELSE ' ' || e.dir_nom END) AS nomemp,
       TRIM(COALESCE(e.dir_sig, '') || ' ' || COALESCE(e.dir_dom, '') || ' ' || COALESCE(e.dir_num, '')) AS diremp,
       TRIM(COALESCE(e.dir_cpo, '') || ' ' || COALESCE(e.dir_pob, '')) AS pobemp,
       m.b347_nif,
       TRIM(COALESCE(m.b347_ape1, '') || CASE WHEN COALESCE(m.b347_ape2, '') = '' THEN '' ELSE ' ' || m.b347_ape2 END
            || CASE WHEN COALESCE(m.b347_nom, '') = '' THEN '' ELSE ' ' || m.b347_nom END) AS b347_nom,
       TRIM(COALESCE(p.dir_sig, '') || ' ' || COALESCE(p.dir_dom, '') || ' ' || COALESCE(p.dir_num, '')) AS dirdec,
       TRIM(COALESCE(p.dir_cpo, '') || ' ' || COALESCE(p.dir_pob, '')) AS pobdec,
       COALESCE(p.dir_email, '') AS dir_email,
       m.b347_cla, m.b347_cod, m.b347_imp1t, m.b347_imp2t, m.b347_imp3t, m.b347_imp4t, m.b347_imp,
       m.b347_impinm1t, m.b347_impinm2t, m.b347_impinm3t, m.b347_impinm4t, m.b347_impinm,
       m.b347_impmet, m.b347_metejer, m.b347_impcritc, m.b347_caja,
       CAST(:texto AS VARCHAR(4000)) AS texto
FROM mod347 m
LEFT JOIN zavoruzadi.dircon e ON e.dir_nif = m.cif AND e.dir_ndir = m.ndir
LEFT JOIN zavoruzadi.dircon p ON p.dir_nif = m.b347_nif AND p.dir_prin = 'S'
WHERE m.emp = CAST(:emp AS INTEGER) AND m.ano = CAST(:ano AS INTEGER) AND m.apli = CAST(:apli AS VARCHAR(1))
  AND COALESCE(m.b347_cod, 999999) <> 999999 AND COALESCE(m.b347_nif, '') <> ''
  AND (CAST(:uno AS VARCHAR(1)) <> 'S' OR m.b347_nif = TRIM(CAST(:nif AS VARCHAR(15))))
ORDER BY m.b347_nif, m.b347_cla, m.b347_cod
