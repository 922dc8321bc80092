-- Annual summary of model 347 (procedure SPLstRes14347 of the models' catalog): one
-- row per declared party and key of the stored returns.
-- Named parameters (the seven of the call, all text):
--   empini, empfin   the company range
--   clave            the key ("A" to "G"), a blank for every key
--   ejer, apli       the fiscal year and the application
--   regimen          the payroll regime (model 347 keeps none: not used)
--   usuario, admin   the user's code, and "1" when the user is the administrator: the
--                    companies the family's permissions bar to the user are left out
--   orden            "1" by NIF, "2" by name, within each company
-- Columns: emp, nifdec (the declarant), nif (the VAT number of a party without one), nombre, clave, then the totalled
-- amounts importe (the year), imp1t to imp4t (each quarter), inmuebles (property
-- transfers under VAT) and inm1t to inm4t, metalico (cash), then metejer (year of
-- the cash operations, as text, blank for the current one), and the totalled caja (operations
-- under the cash criterion) and arrendamiento (rent of the party's leased
-- properties).
WITH arr AS (
  SELECT a.ano, a.apli, a.emp, a.b347_cod, SUM(COALESCE(a.b347arr_impa, 0)) AS impa
  FROM mod347arr a
  WHERE a.emp BETWEEN CAST(:empini AS INTEGER) AND CAST(:empfin AS INTEGER)
    AND (CAST(:admin AS INTEGER) = 1 OR CAST(a.emp AS INTEGER) NOT IN (
      SELECT CAST(p.emp AS INTEGER) FROM qvinto.permisos p
      WHERE p.usu = CAST(:usuario AS VARCHAR(3)) AND p.apli = CAST(:apli AS VARCHAR(1)) AND p.emp IS NOT NULL
        AND ((CAST(:apli AS VARCHAR(1)) = 'N' AND p.regimen = CAST(:regimen AS VARCHAR(1)))
             OR (CAST(:apli AS VARCHAR(1)) <> 'N' AND p.deneg = 1))))
    AND a.ano = CAST(:ejer AS INTEGER) AND a.apli = CAST(:apli AS VARCHAR(1))
  GROUP BY a.ano, a.apli, a.emp, a.b347_cod
),
r AS (
  -- A foreign party without a Spanish NIF goes by its VAT number.
  SELECT m.emp, m.cif AS nifdec,
         CASE WHEN TRIM(COALESCE(m.b347_nif, '')) = '' THEN COALESCE(m.b347_nifivadec, '') ELSE m.b347_nif END AS nif,
         TRIM(COALESCE(m.b347_ape1, '') || CASE WHEN COALESCE(m.b347_ape2, '') <> '' THEN ' ' || m.b347_ape2 ELSE '' END
              || CASE WHEN COALESCE(m.b347_nom, '') <> '' THEN ' ' || m.b347_nom ELSE '' END) AS nombre,
         m.b347_cla AS clave,
         COALESCE(m.b347_imp, 0) AS importe, COALESCE(m.b347_imp1t, 0) AS imp1t, COALESCE(m.b347_imp2t, 0) AS imp2t,
         COALESCE(m.b347_imp3t, 0) AS imp3t, COALESCE(m.b347_imp4t, 0) AS imp4t,
         COALESCE(m.b347_impinm, 0) AS inmuebles, COALESCE(m.b347_impinm1t, 0) AS inm1t, COALESCE(m.b347_impinm2t, 0) AS inm2t,
         COALESCE(m.b347_impinm3t, 0) AS inm3t, COALESCE(m.b347_impinm4t, 0) AS inm4t,
         COALESCE(m.b347_impmet, 0) AS metalico, CASE WHEN COALESCE(m.b347_metejer, 0) = 0 THEN '' ELSE CAST(m.b347_metejer AS VARCHAR(4)) END AS metejer,
         COALESCE(m.b347_impcritc, 0) AS caja, COALESCE(x.impa, 0) AS arrendamiento, m.b347_cod AS cod
  FROM mod347 m
  LEFT JOIN arr x ON x.ano = m.ano AND x.apli = m.apli AND x.emp = m.emp AND x.b347_cod = m.b347_cod
  WHERE m.emp BETWEEN CAST(:empini AS INTEGER) AND CAST(:empfin AS INTEGER)
    AND (CAST(:admin AS INTEGER) = 1 OR CAST(m.emp AS INTEGER) NOT IN (
      SELECT CAST(p.emp AS INTEGER) FROM qvinto.permisos p
      WHERE p.usu = CAST(:usuario AS VARCHAR(3)) AND p.apli = CAST(:apli AS VARCHAR(1)) AND p.emp IS NOT NULL
        AND ((CAST(:apli AS VARCHAR(1)) = 'N' AND p.regimen = CAST(:regimen AS VARCHAR(1)))
             OR (CAST(:apli AS VARCHAR(1)) <> 'N' AND p.deneg = 1))))
    AND m.ano = CAST(:ejer AS INTEGER) AND m.apli = CAST(:apli AS VARCHAR(1))
    AND m.b347_cod <> 999999
    AND (TRIM(CAST(:clave AS VARCHAR(1))) = '' OR m.b347_cla = TRIM(CAST(:clave AS VARCHAR(1))))
)
SELECT emp, nifdec, nif, nombre, clave, importe, imp1t, imp2t, imp3t, imp4t, inmuebles, inm1t, inm2t, inm3t, inm4t,
       metalico, metejer, caja, arrendamiento
FROM r
ORDER BY emp, CASE WHEN CAST(:orden AS VARCHAR(1)) = '2' THEN nombre ELSE nif END, nif, clave, cod
