// Prints, for each of the first N pages of a PDF, pdf.js's decoding of every picture drawn
// there: page, width, height and an MD5 of the pixels. pdf.js decodes JPEG and CCITT itself in
// Node.
//   node images.js PDF [N]
const pdfjs = require('pdfjs-dist/legacy/build/pdf.js');
const crypto = require('crypto');
const fs = require('fs');

// The picture's pixels; in one bit a pixel, each row's bits past the width (whatever the coder
// left there) cleared.
function pixels(image) {
  const data = Buffer.from(image.data);
  if (image.kind === pdfjs.ImageKind.GRAYSCALE_1BPP && image.width % 8 !== 0) {
    const rowBytes = Math.ceil(image.width / 8);
    const kept = (0xff << (8 - image.width % 8)) & 0xff;
    for (let row = 0; row < image.height; row++)
      data[row * rowBytes + rowBytes - 1] &= kept;
  }
  return data;
}

(async () => {
  const data = new Uint8Array(fs.readFileSync(process.argv[2]));
  const doc = await pdfjs.getDocument({data, verbosity: 0, isEvalSupported: false}).promise;
  const pages = Math.min(doc.numPages, Number(process.argv[3] || 10));
  for (let number = 1; number <= pages; number++) {
    const page = await doc.getPage(number);
    const operators = await page.getOperatorList();
    for (let i = 0; i < operators.fnArray.length; i++) {
      if (operators.fnArray[i] !== pdfjs.OPS.paintImageXObject)
        continue;
      const image = await new Promise(resolve => page.objs.get(operators.argsArray[i][0], resolve));
      const digest = crypto.createHash('md5').update(pixels(image)).digest('hex');
      console.log(number, image.width, image.height, digest);
    }
  }
})().catch(error => {
  console.error(`pdf.js: ${error.message}`);
  process.exit(1);
});
